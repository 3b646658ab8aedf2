#include "content/game/level_scene.h"

#include <array>
#include <functional>
#include <utility>

#include "content/effects/celebration.h"
#include "content/game/layout_dump.h"
#include "content/game/runner.h"
#include "content/level/scenery.h"
#include "content/level/obstacle_tracks.h"
#include "content/level/track_templates.h"
#include "content/stacks/stack_templates.h"
#include "content/ui/level_canvas.h"
#include "game/audio/sound_manager.h"
#include "game/effects/camera_follow.h"
#include "game/flow/debug_ui.h"
#include "game/flow/level_manager.h"
#include "game/level/spawner.h"
#include "game/runner/lane_trace.h"
#include "game/runner/player_movement.h"
#include "game/runner/steering_sensitivity.h"
#include "game/runner/stop_ui.h"
#include "game/ui/set_off_hint.h"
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
  if (Audio* audio = world.Service<Audio>()) audio->SetListener(&object.transform());
  return object;
}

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
}

void BuildSound(World& world, const ClipLibrary& clips) {
  GameObject& object = world.CreateObject("SoundManager");
  SoundManager& sound = object.AddComponent<SoundManager>();
  AudioSource& effects = world.CreateObject("Effects", &object.transform()).AddComponent<AudioSource>();
  effects.spatial = false;
  AudioSource& music = world.CreateObject("Music", &object.transform()).AddComponent<AudioSource>();
  music.spatial = false;
  sound.audioSource = effects;
  sound.background = music;
  AssignClips(sound, clips);
}

Button& AddDebugButton(World& world, Transform& parent, const char* label, Vec2 position) {
  UiRect& rect = CreateUiRect(parent, label, {0.5f, 0.5f}, {180, 120}, position);
  Image& back = rect.gameObject().AddComponent<Image>();
  back.color = {0.1f, 0.12f, 0.2f, 0.8f};
  back.cornerRadius = 30;
  Button& button = rect.gameObject().AddComponent<Button>();
  GameObject& caption = world.CreateObject("Label", &rect.transform());
  caption.AddComponent<UiRect>().Stretch();
  Text& text = caption.AddComponent<Text>();
  text.text = label;
  text.fontSize = 60;
  text.bold = true;
  return button;
}

// Calls its operation once, in the first frame the level is in play: the character runner
// sets off at the first touch and raises no event of its own.
class WhenPlayStarts : public Component {
 public:
  std::function<void()> call;

 protected:
  void OnTick() override {
    const LevelManager* level = Singleton<LevelManager>::Live();
    if (!call || !level || level->state() != LevelState::Playing) return;
    std::exchange(call, nullptr)();
  }
};

// The steering sliders reach whichever controller moves the runner; the tutorial hand
// gives way to the pointer's hand once the runner sets off.
void BindRunnerToInterface(GameObject& runner, const LevelCanvas& canvas) {
  auto& steering = runner.AddComponent<SteeringSensitivity>();
  runner.AddComponent<LaneTrace>();
  if (Slider* drag = canvas.settings.dragSpeed)
    drag->onValueChanged.AddListener(steering, [&steering](float v) { steering.ApplyDragSpeed(v); });
  if (Slider* response = canvas.settings.incrementSpeed)
    response->onValueChanged.AddListener(steering,
                                         [&steering](float v) { steering.ApplyIncrementSpeed(v); });
  auto setOff = [hint = Ref<SetOffHint>(canvas.hud.setOffHint),
                 cursor = Ref<GameObject>(canvas.hud.cursor)] {
    if (SetOffHint* h = hint.get()) h->Hide();
    if (GameObject* c = cursor.get()) c->SetActive(true);
  };
  if (PlayerMovement* movement = runner.GetComponent<PlayerMovement>())
    movement->StartedMovingEvent.AddListener(*movement, setOff);
  else
    runner.AddComponent<WhenPlayStarts>().call = setOff;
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
  AddDebugButton(world, panel.transform(), "<", {-100, 0})
      .onClick.AddListener(debug, [&debug] { debug.LoadPreviousLevel(); });
  AddDebugButton(world, panel.transform(), ">", {100, 0})
      .onClick.AddListener(debug, [&debug] { debug.LoadNextLevel(); });
  if (!stopButton) return;
  StopUI& stop = root.AddComponent<StopUI>();
  AddDebugButton(world, panel.transform(), "||", {0, -140})
      .onClick.AddListener(stop, [&stop] { stop.OnButtonClicked(); });
}

}  // namespace

std::vector<Template> EffectTemplates() {
  auto burst = [](Color a, Color b, int count) {
    return [a, b, count](GameObject& root) {
      ParticleSystem& sparks = root.AddComponent<ParticleSystem>();
      sparks.startColor = a;
      sparks.startColorAlt = b;
      sparks.burstCount = count;
      sparks.spreadAngle = 180;
      sparks.gravityModifier = 0.4f;
      sparks.stopAction = ParticleSystem::StopAction::Destroy;
    };
  };
  return {
      {"DiamondParticle", burst({0.45f, 0.9f, 1, 1}, {1, 1, 1, 1}, 30)},
      {"CollectionParticle", burst({1, 0.85f, 0.3f, 1}, {1, 1, 1, 1}, 20)},
      {"Feedback", FloatingNumberTemplate().build},
  };
}

void BuildLevelScene(World& world, const LevelSceneAssets& assets, int zone) {
  DressSky(world);
  BuildSound(world, assets.clips);
  Spawner& spawner = BuildTrack(world, [](GameObject& table) { AddTableStack(table); });
  spawner.handMadeSection = ObstacleTrack(zone + 1);
  const bool obstacleCourse = !spawner.handMadeSection.empty();
  GameObject& runner =
      BuildRunner(world, obstacleCourse ? RunnerKind::Character : RunnerKind::RigidBody);
  const FogSea sea = BuildScenery(world, spawner, runner, zone);
  GameObject& camera = BuildCamera(world, runner);
  OpenSea(sea);
  LevelManager& level = world.CreateObject("LevelManager").AddComponent<LevelManager>();
  level.spawner = spawner;
  const LevelCanvas canvas = BuildLevelCanvas(world, nullptr, &camera.transform());
  level.confettiShower = canvas.confettiShower;
  BindRunnerToInterface(runner, canvas);
  BuildCelebrations(world, spawner, runner);
  BuildDebugPanel(world, obstacleCourse);
  if (!assets.dumpLayoutFile.empty())
    world.CreateObject("Layout Dump").AddComponent<LayoutDump>().path = assets.dumpLayoutFile;
}

void TakeUpLateSounds(World& world, const ClipLibrary& clips) {
  SoundManager* sound = SoundManager::Instance.get();
  if (!sound) return;
  const bool musicWaited = !sound->backgroundMusic;
  AssignClips(*sound, clips);
  const LevelManager* level = world.FindObjectOfType<LevelManager>();
  const bool levelGoesOn =
      level && (level->state() == LevelState::Intro || level->state() == LevelState::Playing);
  if (musicWaited && sound->backgroundMusic && levelGoesOn) sound->PlayMusicOnLoop();
}

}  // namespace sr
