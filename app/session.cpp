#include "app/session.h"

#include <chrono>
#include <cstdio>
#include <limits>
#include <memory>

#include "app/autoplayer.h"
#include "app/frame_stats.h"
#include "app/launch_files.h"
#include "content/game/game_content.h"
#include "content/showcase/showcase.h"
#include "game/stacks/stack_controller.h"
#include "game/stacks/stack_manager.h"
#include "platform/anim/object_pool.h"
#include "platform/audio/audio.h"
#include "platform/audio/haptics.h"
#include "platform/audio/silent_backend.h"
#include "platform/audio/vibration_device.h"
#include "platform/core/scripted_input.h"
#include "platform/core/world.h"
#include "platform/physics/physics_world.h"
#include "platform/render/headless_renderer.h"
#include "platform/store/lasting_settings.h"
#include "platform/store/settings_store_factory.h"
#include "platform/store/traced_settings_store.h"
#include "platform/ui/ui_assets.h"
#include "platform/ui/ui_system.h"
#include "platform/window/window_loop.h"
#ifdef __EMSCRIPTEN__
#include "content/game/level_scene.h"
#include "game/flow/settings_keys.h"
#include "game/ui/level_news.h"
#include "platform/audio/late_clips.h"
#include "platform/store/settings_defaults.h"
#include "platform/window/page.h"
#endif

namespace sr {
namespace {

constexpr Nanos kHeadlessFrame = 16'666'667;          // 1/60 s
constexpr std::int64_t kDefaultHeadlessFrames = 600;  // ten seconds of play
constexpr std::int64_t kNoFrameBudget = std::numeric_limits<std::int64_t>::max();
// An autoplayed attempt that takes longer than this has stalled.
constexpr std::int64_t kFramesPerAttemptLimit = 60 * 60 * 3;

void Say(const std::string& sentence) { std::fprintf(stderr, "stackrun: %s\n", sentence.c_str()); }
void Warn(const std::string& sentence) { Say("warning: " + sentence); }

// The command line has checked the name.
AutoplayStyle StyleNamed(const std::string& name) {
  if (name == "careless") return AutoplayStyle::Careless;
  if (name == "still") return AutoplayStyle::Still;
  return AutoplayStyle::Careful;
}

// Everything a run needs besides the window: built once, lives for the whole run.
class Session {
 public:
  explicit Session(const LaunchOptions& options)
      : options_(options),
        seed_(options.seed ? *options.seed : Random::SystemSeed()),
        world_(WorldOptions{.seed = seed_, .maxPhysicsTicksPerFrame = kGameCatchUpTicks}),
        physics_(world_),
        pool_(world_),
        autoplayer_(world_, StyleNamed(options.autoplayStyle), seed_) {}
  // The store goes before the world, whose last scene may still read it as it closes.
  ~Session() { world_.Provide<SettingsStore>(nullptr); }

  // False, with the reason said, when the run cannot start.
  bool Prepare() {
    world_.log().SetEcho(options_.debug);
    std::string error = CheckAssetsVariable();
    if (!error.empty()) return Fail(error, 2);
    const std::string folder = options_.dataDir.empty() ? DefaultSettingsFolder() : options_.dataDir;
    if (error = CheckLaunchFiles(options_, {folder, FindAssetsDir()}); !error.empty())
      return Fail(error, 2);
    if (!options_.traceFile.empty() && !world_.trace().Open(options_.traceFile, error))
      return Fail(error, 2);
    if (options_.autoplay) world_.AddInputSource(autoplayer_);
    if (!options_.inputFile.empty()) {
      if (!script_.Load(options_.inputFile, error)) return Fail(error, 2);
      world_.AddInputSource(script_);
    }
    if (!options_.layoutFile.empty() && !content_.LoadLayout(options_.layoutFile, error))
      return Fail(error, 2);
    store_ = std::make_unique<TracedSettingsStore>(OpenStore(folder), world_.trace());
    world_.Provide<SettingsStore>(store_.get());
    if (options_.level) store_->SetInt("levelCount", *options_.level);

    std::vector<std::string> problems;
    uiAssets_ = UiAssets::Load(FindAssetsDir(), problems);
    for (const auto& problem : problems) Warn(problem);

    if (options_.scene != "showcase") {
      const GameContentOptions contentOptions{
          options_.debug, options_.dumpLayoutFile, [this](const std::string& failure) {
            if (outputError_.empty()) outputError_ = failure;
          }};
      if (!content_.Load(contentOptions, world_.log(), error)) return Fail(error, 2);
    }
    return true;
  }

  // The systems that poll input and draw after the window's; then the first scene.
  void Start(std::unique_ptr<AudioBackend> audioBackend, std::unique_ptr<HapticDevice> rumble) {
    audio_ = std::make_unique<Audio>(world_, std::move(audioBackend));
    audio_->SetMuted(options_.mute);
    haptics_ = std::make_unique<Haptics>(world_, std::move(rumble));
    ui_ = std::make_unique<UiSystem>(world_, uiAssets_.get());
#ifdef __EMSCRIPTEN__
    news_ = std::make_unique<LevelNews>(world_, AnnounceOnPage);
    lateSounds_ = std::make_unique<LateClips>(world_, content_.clips(), PageLateSounds(), [this] {
      TakeUpLateSounds(world_, content_.clips());
    });
#endif
    if (options_.scene == "showcase") {
      showcaseClips_.LoadFolder(FindAssetsDir() + "/sounds", world_.log());
      world_.scenes().SetBuildList({[this](World& world) {
        BuildShowcase(world, ShowcaseOptions{.clips = &showcaseClips_});
      }});
    } else {
      world_.scenes().SetBuildList(options_.scene == "menu" ? content_.MenuBuildList()
                                                            : content_.BuildList());
    }
    world_.LoadSceneNow(0);
  }

  // Fixed 1/60 s frames with no window, until the frame budget or the level attempts are
  // spent. A picture needs OpenGL: then the same frames are drawn offscreen.
  int RunHeadless() {
    if (!options_.screenshotFile.empty()) return RunOffscreen();
    HeadlessRenderer renderer(world_);
    headlessRenderer_ = &renderer;
    Start(std::make_unique<SilentBackend>(world_.time()), nullptr);
    const std::int64_t frames = options_.frames   ? *options_.frames
                                : options_.levels ? kNoFrameBudget
                                                  : kDefaultHeadlessFrames;
    for (std::int64_t frame = 0; frame < frames && !AttemptsDone() && !OutputFailed(); ++frame)
      HeadlessFrame();
    return Finish(0);
  }

  // One fixed frame; its simulation cost goes to the stats.
  void HeadlessFrame() {
    if (!options_.stats) return world_.Frame(kHeadlessFrame);
    const auto start = std::chrono::steady_clock::now();
    world_.Frame(kHeadlessFrame);
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    CountFrame({spent.count(), headlessRenderer_->drawCalls()}, NanosToSeconds(kHeadlessFrame));
  }

  void CountFrame(const FrameCost& cost, double realSeconds) {
    if (stats_.Add(cost.seconds, realSeconds, cost.drawCalls))
      std::fprintf(stderr, "%s\n", stats_.TakeLine(PlatesInHand()).c_str());
  }

  int PlatesInHand() const {
    const StackManager* stacks = world_.FindObjectOfType<StackManager>();
    if (!stacks) return 0;
    int plates = 0;
    for (const auto* hand : {stacks->rightStack.get(), stacks->leftStack.get()})
      if (hand) plates += static_cast<int>(hand->plates.size());
    return plates;
  }

  // With --stats, each drawn frame's cost and the real time since the last one.
  void WatchFrameCosts(WindowRunOptions& run) {
    if (!options_.stats) return;
    run.onFrameCost = [this,
                       last = std::chrono::steady_clock::now()](const FrameCost& cost) mutable {
      const auto now = std::chrono::steady_clock::now();
      const std::chrono::duration<double> real = now - last;
      last = now;
      CountFrame(cost, real.count());
    };
  }

  // A headless run drawn into an invisible window, frame for frame as without one, so a seed
  // and an input give the same picture every time.
  int RunOffscreen() {
    WindowRunOptions run;
    run.window.offscreen = true;
    run.window.vsync = false;
    run.window.width = options_.windowWidth;
    run.window.height = options_.windowHeight;
    run.frames = options_.frames ? *options_.frames : options_.levels ? 0 : kDefaultHeadlessFrames;
    run.fixedFrame = kHeadlessFrame;
    run.screenshotPath = options_.screenshotFile;
    run.finished = [this] { return AttemptsDone() || OutputFailed(); };
    run.setup = [this](World& world, Window&) {
      Start(std::make_unique<SilentBackend>(world.time()), nullptr);
    };
    WatchFrameCosts(run);
    return Finish(RunWindowed(world_, run));
  }

  int RunWindow() {
    WindowRunOptions run;
    run.window.width = options_.windowWidth;
    run.window.height = options_.windowHeight;
    run.frames = options_.frames ? *options_.frames : 0;
    run.screenshotPath = options_.screenshotFile;
    run.finished = [this] { return AttemptsDone() || OutputFailed(); };
    run.setup = [this](World& world, Window&) {
      Start(options_.mute ? std::make_unique<SilentBackend>(world.time()) : Audio::OpenDevice(world),
            OpenVibrationDevice());
    };
    run.onPause = [this](bool paused) {
      if (audio_) audio_->SetPaused(paused);
    };
    WatchFrameCosts(run);
    return Finish(RunWindowed(world_, run));
  }

  int exitStatus() const { return exitStatus_; }

 private:
  std::unique_ptr<SettingsStore> OpenStore(const std::string& folder) {
    std::unique_ptr<SettingsStore> store = MakeLasting(OpenSettingsStore(folder, Warn));
#ifdef __EMSCRIPTEN__
    // The browser's wish for less motion holds until the player sets it in the game.
    if (PagePrefersReducedMotion()) {
      std::vector<std::pair<std::string, int>> wishes{{std::string(kReducedMotionKey), 1}};
      store = std::make_unique<SettingsDefaults>(std::move(store), std::move(wishes));
    }
#endif
    return store;
  }

  // After each frame, with --levels: true once the attempts are played, or when one has
  // stalled (said, and the run fails).
  bool AttemptsDone() {
    if (!options_.levels) return false;
    if (autoplayer_.attempts() >= *options_.levels) return true;
    if (autoplayer_.attempts() != attemptsSeen_) {
      attemptsSeen_ = autoplayer_.attempts();
      framesSinceAttempt_ = 0;
      return false;
    }
    if (++framesSinceAttempt_ <= kFramesPerAttemptLimit) return false;
    Fail("autoplay stalled: attempt " + std::to_string(attemptsSeen_ + 1) + " did not end in " +
             std::to_string(kFramesPerAttemptLimit) + " frames",
         1);
    return true;
  }

  // Whether a file the run writes could not take what it was given: the run stops there.
  bool OutputFailed() {
    return !outputError_.empty() || !world_.trace().writeError().empty();
  }

  // The run's exit status, and the autoplay summary when it was asked for: with --levels, or
  // at the end of a window. Settings that could not be saved by the end fail the run.
  int Finish(int runStatus) {
    if (exitStatus_ != 0) return exitStatus_;
    if (OutputFailed()) {
      Fail(outputError_.empty() ? world_.trace().writeError() : outputError_, 1);
      return exitStatus_;
    }
    if (runStatus == 0 && options_.autoplay && (options_.levels || !options_.headless))
      std::printf("autoplay: %s\n", autoplayer_.Summary().c_str());
    if (const std::string lost = store_->SaveBeforeExit(); !lost.empty()) {
      std::fflush(stdout);
      Fail(lost, 1);
      return exitStatus_;
    }
    return runStatus;
  }

  bool Fail(const std::string& sentence, int status) {
    Say(sentence);
    exitStatus_ = status;
    return false;
  }

  LaunchOptions options_;
  std::uint64_t seed_;
  World world_;
  PhysicsWorld physics_;
  ObjectPool pool_;
  Autoplayer autoplayer_;
  ScriptedInput script_;
  std::unique_ptr<TracedSettingsStore> store_;
  std::unique_ptr<UiAssets> uiAssets_;
  GameContent content_;
  ClipLibrary showcaseClips_;
  std::unique_ptr<Audio> audio_;
  std::unique_ptr<Haptics> haptics_;
  std::unique_ptr<UiSystem> ui_;
#ifdef __EMSCRIPTEN__
  std::unique_ptr<LevelNews> news_;  // read out on the page
  std::unique_ptr<LateClips> lateSounds_;  // the music, fetched once the game shows
#endif
  const Renderer* headlessRenderer_ = nullptr;
  FrameStats stats_;
  int attemptsSeen_ = 0;
  std::int64_t framesSinceAttempt_ = 0;
  int exitStatus_ = 0;
  std::string outputError_;  // the first layout that could not be written
};

}  // namespace

int RunSession(const LaunchOptions& options) {
  // On the heap: in a browser the frame loop goes on after this call has been left.
  auto session = std::make_unique<Session>(options);
  if (!session->Prepare()) return session->exitStatus();
  return options.headless ? session->RunHeadless() : session->RunWindow();
}

}  // namespace sr
