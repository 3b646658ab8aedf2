/*
 * Assembles a whole level scene: it settles the course first, then builds the track, runner,
 * scenery, camera and interface, and last ties them together with listeners. Each builder returns
 * what later ones need, so the order of calls follows those dependencies: the scenery takes the
 * spawner and runner, the camera takes the runner, and the canvas takes the camera. Links that
 * fire later, during play, mostly hold a Ref and check it, since their target may be gone by then.
 * Clips can also be assigned again after the build, when sounds arrive late.
 */
#include "content/game/level_scene.h"

#include <array>

#include "content/effects/celebration.h"
#include "content/game/layout_dump.h"
#include "content/game/level_start.h"
#include "content/game/runner.h"
#include "content/game/wear_looks.h"
#include "content/level/scenery.h"
#include "content/level/obstacle_course.h"
#include "content/level/track_templates.h"
#include "content/stacks/stack_templates.h"
#include "content/ui/level_canvas.h"
#include "content/ui/ui_parts.h"
#include "game/audio/sound_manager.h"
#include "game/effects/camera_follow.h"
#include "game/effects/wallet_counter.h"
#include "game/flow/debug_ui.h"
#include "game/flow/level_manager.h"
#include "game/flow/settings.h"
#include "game/level/spawner.h"
#include "game/runner/character_movement.h"
#include "game/runner/lane_trace.h"
#include "game/runner/player_movement.h"
#include "game/runner/steering_sensitivity.h"
#include "game/runner/stop_ui.h"
#include "game/stacks/plate_reward.h"
#include "game/stacks/stack_manager.h"
#include "game/ui/reward_count_up.h"
#include "game/ui/piece_hints.h"
#include "game/ui/set_off_hint.h"
#include "game/ui/shop.h"
#include "game/ui/ui_manager.h"
#include "platform/anim/camera_shake.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_settings.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace sr {
namespace {

// The purpose of the course's own stream of draws, forked from the level's.
constexpr std::uint64_t kCourseDraws = 0x636f75727365;

// The zone's colours come from the scenery's zoner; the fog's reach and the sun are the same
// everywhere.
void DressSky(World& world) {
  if (RenderSettings* look = world.Service<RenderSettings>()) {
    look->fogStartDistance = 40;
    look->fogEndDistance = 190;
  }
  GameObject& sun = world.CreateObject("Directional Light");
  sun.transform().SetLocalEuler({50, -30, 0});
  sun.AddComponent<Light>();
}

GameObject& BuildCamera(World& world, GameObject& runner) {
  GameObject& object = world.CreateObject("Main Camera");
  object.SetTag("MainCamera");
  // The same values as the rig's offset below, so for a runner at the origin the camera already
  // stands where the rig will hold it.
  object.transform().SetPosition({0, 14, -12.5f});
  Camera& camera = object.AddComponent<Camera>();
  camera.fieldOfView = 60;
  camera.farClipPlane = 400;
  CameraFollow& rig = object.AddComponent<CameraFollow>();
  rig.offset = {0, 14, -12.5f};
  rig.player = runner;
  rig.followSpeed = 40;
  rig.rotationSpeed = 6;
  rig.zLookOffset = 7;
  object.AddComponent<CameraShake>();  // after the rig, so its late tick shakes the placed camera
  // The listener sits on the camera, so spatial sounds are heard from the viewer's place. The
  // Audio service is optional; without it only this step is skipped.
  if (Audio* audio = world.Service<Audio>()) audio->SetListener(&object.transform());
  return object;
}

// Fills every slot from the library, both when the scene is built and again from TakeUpLateSounds.
// A slot whose clip has not arrived stays empty, which is how the late call can tell that the
// music was still awaited. A new sound needs its line here to work in both cases.
void AssignClips(SoundManager& sound, const ClipLibrary& clips) {
  sound.backgroundMusic = clips.Find("background_music");
  sound.win = clips.Find("win");
  sound.winMusic = clips.Find("win_music");
  sound.loseMusic = clips.Find("lose_music");
  sound.pop = clips.Find("pop");
  sound.kill = clips.Find("kill");
  sound.run = clips.Find("run");
  sound.capture = clips.Find("capture");
  sound.captureFail = clips.Find("capture_fail");
  sound.click = clips.Find("click");
}

void BuildSound(World& world, const ClipLibrary& clips) {
  GameObject& object = world.CreateObject("SoundManager");
  SoundManager& sound = object.AddComponent<SoundManager>();
  // Effects and music get a source each, so that one does not take the other's place. Both are
  // non-spatial, so their loudness does not depend on where the camera is.
  AudioSource& effects = world.CreateObject("Effects", &object.transform()).AddComponent<AudioSource>();
  effects.spatial = false;
  AudioSource& music = world.CreateObject("Music", &object.transform()).AddComponent<AudioSource>();
  music.spatial = false;
  sound.audioSource = effects;
  sound.background = music;
  AssignClips(sound, clips);
}

// Returns the button with no action of its own; the caller adds the click listener. The label
// doubles as the rect's name and the caption's text.
Button& AddDebugButton(World& world, Transform& parent, const char* label, Vec2 position) {
  UiRect& rect = CreateUiRect(parent, label, {0.5f, 0.5f}, {180, 120}, position);
  Image& back = rect.gameObject().AddComponent<Image>();
  back.color = {0.1f, 0.12f, 0.2f, 0.8f};
  back.cornerRadius = 30;
  Button& button = rect.gameObject().AddComponent<Button>();
  ClickOnPress(button);
  GameObject& caption = world.CreateObject("Label", &rect.transform());
  caption.AddComponent<UiRect>().Stretch();
  Text& text = caption.AddComponent<Text>();
  text.text = label;
  text.fontSize = 60;
  text.bold = true;
  return button;
}

// The steering sliders reach whichever controller moves the runner; the tutorial hand
// gives way to the pointer's hand once the runner sets off; the pieces are taught as the
// runner comes to them.
void BindRunnerToInterface(GameObject& runner, const LevelCanvas& canvas) {
  auto& steering = runner.AddComponent<SteeringSensitivity>();
  runner.AddComponent<LaneTrace>();
  if (Slider* drag = canvas.settings.dragSpeed)
    drag->onValueChanged.AddListener(steering, [&steering](float v) { steering.ApplyDragSpeed(v); });
  if (Slider* response = canvas.settings.incrementSpeed)
    response->onValueChanged.AddListener(steering,
                                         [&steering](float v) { steering.ApplyIncrementSpeed(v); });
  if (PieceHints* hints = canvas.hud.pieceHints) hints->runner = Ref<GameObject>(runner);
  // The canvas hands out raw pointers, so they are wrapped in Refs here and checked when the event
  // fires: either object may be missing from the start or destroyed before the runner sets off.
  auto setOff = [hint = Ref<SetOffHint>(canvas.hud.setOffHint),
                 cursor = Ref<GameObject>(canvas.hud.cursor)] {
    if (SetOffHint* h = hint.get()) h->Hide();
    if (GameObject* c = cursor.get()) c->SetActive(true);
  };
  // BuildRunner adds one controller or the other by runner kind, so one branch is enough. A new
  // kind of controller would need its own branch, or the hint would stay up and the cursor would
  // not be switched on here.
  if (PlayerMovement* movement = runner.GetComponent<PlayerMovement>())
    movement->StartedMovingEvent.AddListener(*movement, setOff);
  else if (CharacterMovement* character = runner.GetComponent<CharacterMovement>())
    character->StartedMovingEvent.AddListener(*character, setOff);
}

// At a win the plates pay into the wallet, the win panel counts what they paid, and the coin
// counter shows the new total once the count has reached it.
void BindPlateReward(World& world, GameObject& runner, RewardCountUp* count,
                     WalletCounter& counter) {
  PlateReward& pay = world.CreateObject("PlateReward").AddComponent<PlateReward>();
  pay.rules = runner.GetComponent<StackManager>();
  // Asked for with the frame time because the character runner's sideways reach depends on it.
  // Once the runner is gone, a default RunnerReach is returned instead of reading a dead object.
  pay.reach = [body = Ref<GameObject>(runner)](float frameSeconds) {
    const GameObject* found = body.get();
    return found ? ReachOf(*found, frameSeconds) : RunnerReach{};
  };
  // Without a count on the win panel neither listener is added: the reward component stays in the
  // scene, but nothing here refreshes the coin counter.
  if (!count) return;
  // The reward is read when the event fires, not when the listener is added, so the count gets the
  // final amount.
  pay.earned.AddListener(*count, [&pay, count] { count->Set(pay.reward()); });
  count->counted.AddListener(counter, [&counter] { counter.Refresh(); });
}

// The debug level controls: previous and next level, top right under the title's settings
// gear, on the same scale as the level's interface, and for the character runner a button that
// stops and restarts it. Hidden unless debugging.
void BuildDebugPanel(World& world, bool stopButton) {
  GameObject& root = world.CreateObject("DebugUI");
  root.AddComponent<UiRect>();
  Canvas& canvas = root.AddComponent<Canvas>();
  canvas.sortingOrder = 10;
  canvas.referenceResolution = {1080, 1920};
  canvas.scaleMode = CanvasScaleMode::Fit;
  DebugUI& debug = root.AddComponent<DebugUI>();
  UiRect& panel = CreateUiRect(root.transform(), "Panel", {1, 1}, {420, 140}, {-230, -290});
  // The buttons are 180 wide and their positions 200 apart, which leaves a gap of 20 between them.
  AddDebugButton(world, panel.transform(), "<", {-100, 0})
      .onClick.AddListener(debug, [&debug] { debug.LoadPreviousLevel(); });
  AddDebugButton(world, panel.transform(), ">", {100, 0})
      .onClick.AddListener(debug, [&debug] { debug.LoadNextLevel(); });
  if (!stopButton) return;
  StopUI& stop = root.AddComponent<StopUI>();
  // Sits one row lower: 140 down less the button's height of 120 leaves the same gap of 20.
  AddDebugButton(world, panel.transform(), "||", {0, -140})
      .onClick.AddListener(stop, [&stop] { stop.OnButtonClicked(); });
}

}  // namespace

// The names are keys: GameContent::Load looks templates up by them when it resolves the tuning, so
// renaming one here means renaming it in the tuning file too.
std::vector<Template> EffectTemplates() {
  auto burst = [](Color a, Color b, int count) {
    // The colours and count are captured by value because the returned builder runs long after
    // this function has ended.
    return [a, b, count](GameObject& root) {
      ParticleSystem& sparks = root.AddComponent<ParticleSystem>();
      sparks.startColor = a;
      sparks.startColorAlt = b;
      sparks.burstCount = count;
      sparks.spreadAngle = 180;
      sparks.gravityModifier = 0.4f;
      // The burst destroys its object when it stops, so spawned sparkles do not pile up during a
      // level.
      sparks.stopAction = ParticleSystem::StopAction::Destroy;
    };
  };
  return {
      {"DiamondParticle", burst({0.45f, 0.9f, 1, 1}, {1, 1, 1, 1}, 30)},
      {"CollectionParticle", burst({1, 0.85f, 0.3f, 1}, {1, 1, 1, 1}, 20)},
      {"Feedback", FloatingNumberTemplate().build},
  };
}

void BuildLevelScene(World& world, const LevelSceneAssets& assets, LevelPlan plan) {
  ObstacleCourse course;
  // Settings must exist before a level scene is built, as it is read at once. For a stored layout
  // the plan's course and runner are overruled by what the layout holds, while the zone still
  // follows the level number. For example, a shared layout with a course, played at level 1, gets
  // the character runner although level 1 is planned as gates alone.
  if (const Settings& carried = Settings::Instance(); carried.shouldLoadPreviousSetup) {
    plan.course = HoldsCourse(carried.previousSpawnData);
    plan.runner = plan.course ? RunnerKind::Character : RunnerKind::RigidBody;
    // Only the names are needed here, for the trace: the course's items are already part of the
    // stored layout. A layout the memory does not know gives an empty list.
    if (assets.courses) course.chunks = assets.courses->ChunksOf(carried.previousSpawnData);
  } else if (plan.course) {
    // From a stream of its own: the gates draw what they would without a course.
    Random draws = world.random().Fork(kCourseDraws);
    course = AssembleCourse(plan.level, draws);
  }
  DressSky(world);
  BuildSound(world, assets.clips);
  const WornLooks worn = ReadWornLooks(world);
  // Refers to the set that `worn` points at, not to the local `worn` itself, so the table callback
  // below may keep the reference after this function returns, as long as that set lives.
  const PlateSet& plates = worn.plates->plates;
  Spawner& spawner =
      BuildTrack(world, [&plates](GameObject& table) { AddTableStack(table, plates); });
  // Empty when a stored layout is replayed, so its course is not added a second time. Only the
  // items move out; the chunk names stay in `course` for LevelStart below.
  spawner.handMadeSection = std::move(course.items);
  GameObject& runner = BuildRunner(world, plan.runner);
  const FogSea sea = BuildScenery(world, spawner, runner, plan.zone);
  GameObject& camera = BuildCamera(world, runner);
  OpenSea(sea);
  LevelManager& level = world.CreateObject("LevelManager").AddComponent<LevelManager>();
  level.spawner = spawner;
  const LevelCanvas canvas = BuildLevelCanvas(world, nullptr, &camera.transform());
  level.confettiShower = canvas.confettiShower;
  canvas.manager->player = runner;
  BindRunnerToInterface(runner, canvas);
  WearLooks(world, runner, *spawner.border, worn);
  // The looks are read afresh on each call, so what was just put on is what shows. The runner and
  // border are checked first, as the shop may outlast either.
  canvas.shop->onWear = [&world, wearer = Ref<GameObject>(runner), border = spawner.border] {
    if (GameObject* r = wearer.get(); r && border) WearLooks(world, *r, *border, ReadWornLooks(world));
  };
  WalletCounter& coins = BuildCelebrations(world, spawner, runner);
  BindPlateReward(world, runner, canvas.reward, coins);
  LevelStart& start = world.CreateObject("Level Start").AddComponent<LevelStart>();
  // Copied after the overrides above, so the trace reports the runner and course really built, not
  // those first planned.
  start.plan = plan;
  start.chunks = std::move(course.chunks);
  start.memory = assets.courses;
  BuildDebugPanel(world, plan.runner == RunnerKind::Character);
  // An empty path means no dump was asked for.
  if (!assets.dumpLayoutFile.empty()) {
    LayoutDump& dump = world.CreateObject("Layout Dump").AddComponent<LayoutDump>();
    dump.path = assets.dumpLayoutFile;
    dump.failed = assets.dumpFailed;
  }
}

void TakeUpLateSounds(World& world, const ClipLibrary& clips) {
  SoundManager* sound = SoundManager::Instance.get();
  // With no level loaded there is nothing to fill; the next scene takes its clips from the library
  // when it is built.
  if (!sound) return;
  // Must be read before AssignClips fills the slot. Read afterwards, it could not tell music that
  // has just arrived from music that was there all along.
  const bool musicWaited = !sound->backgroundMusic;
  AssignClips(*sound, clips);
  const LevelManager* level = world.FindObjectOfType<LevelManager>();
  // Without a LevelManager, or once the level has left Intro and Playing, the clips are still
  // assigned but the music is not started.
  const bool levelGoesOn =
      level && (level->state() == LevelState::Intro || level->state() == LevelState::Playing);
  // Starts the music only on the call that brings it. If effects arrive first, the slot is still
  // empty and nothing starts; when the music follows during play, it starts; a later call finds
  // the slot already filled and leaves the playing loop alone.
  if (musicWaited && sound->backgroundMusic && levelGoesOn) sound->PlayMusicOnLoop();
}

}  // namespace sr
