#include "app/session.h"

#include "app/autoplayer.h"

#include <cstdio>
#include <memory>

#include "content/game/game_content.h"
#include "content/showcase/showcase.h"
#include "platform/anim/object_pool.h"
#include "platform/audio/audio.h"
#include "platform/audio/haptics.h"
#include "platform/audio/sdl_rumble.h"
#include "platform/audio/silent_backend.h"
#include "platform/core/scripted_input.h"
#include "platform/core/world.h"
#include "platform/physics/physics_world.h"
#include "platform/render/headless_renderer.h"
#include "platform/store/settings_store_factory.h"
#include "platform/store/traced_settings_store.h"
#include "platform/ui/ui_assets.h"
#include "platform/ui/ui_system.h"
#include "platform/window/window_loop.h"

namespace sr {
namespace {

constexpr Nanos kHeadlessFrame = 16'666'667;          // 1/60 s
constexpr std::int64_t kDefaultHeadlessFrames = 600;  // ten seconds of play
// An autoplayed attempt that takes longer than this has stalled.
constexpr std::int64_t kFramesPerAttemptLimit = 60 * 60 * 3;

void Say(const std::string& sentence) { std::fprintf(stderr, "stackrun: %s\n", sentence.c_str()); }
void Warn(const std::string& sentence) { Say("warning: " + sentence); }

// Everything a run needs besides the window: built once, lives for the whole run.
class Session {
 public:
  explicit Session(const LaunchOptions& options)
      : options_(options),
        seed_(options.seed ? *options.seed : Random::SystemSeed()),
        world_(WorldOptions{.seed = seed_}),
        physics_(world_),
        pool_(world_),
        autoplayer_(world_,
                    options.autoplayStyle == "careless" ? AutoplayStyle::Careless
                                                        : AutoplayStyle::Careful,
                    seed_) {}

  // False, with the reason said, when the run cannot start.
  bool Prepare() {
    world_.log().SetEcho(options_.debug);
    std::string error;
    if (!options_.traceFile.empty() && !world_.trace().Open(options_.traceFile, error))
      return Fail(error, 2);
    if (options_.autoplay) world_.AddInputSource(autoplayer_);
    if (!options_.inputFile.empty()) {
      if (!script_.Load(options_.inputFile, error)) return Fail(error, 2);
      world_.AddInputSource(script_);
    }
    if (!options_.layoutFile.empty() && !content_.LoadLayout(options_.layoutFile, error))
      return Fail(error, 2);
    const std::string folder = options_.dataDir.empty() ? DefaultSettingsFolder() : options_.dataDir;
    store_ = std::make_unique<TracedSettingsStore>(OpenSettingsStore(folder, Warn), world_.trace());
    world_.Provide<SettingsStore>(store_.get());
    if (options_.level) store_->SetInt("levelCount", *options_.level);

    std::vector<std::string> problems;
    uiAssets_ = UiAssets::Load(FindAssetsDir(), problems);
    for (const auto& problem : problems) Warn(problem);

    if (options_.scene == "game") {
      const GameContentOptions contentOptions{options_.debug, options_.dumpLayoutFile};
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
    if (options_.scene == "showcase") {
      showcaseClips_.LoadFolder(FindAssetsDir() + "/sounds", world_.log());
      world_.scenes().SetBuildList({[this](World& world) {
        BuildShowcase(world, ShowcaseOptions{.clips = &showcaseClips_});
      }});
    } else {
      world_.scenes().SetBuildList(content_.BuildList());
    }
    world_.LoadSceneNow(0);
  }

  int RunHeadless() {
    HeadlessRenderer renderer(world_);
    Start(std::make_unique<SilentBackend>(world_.time()), nullptr);
    if (options_.levels) return PlayLevels(*options_.levels);
    const std::int64_t frames = options_.frames ? *options_.frames : kDefaultHeadlessFrames;
    for (std::int64_t i = 0; i < frames; ++i) world_.Frame(kHeadlessFrame);
    return 0;
  }

  // Autoplays `levels` attempts and prints one line about them.
  int PlayLevels(int levels) {
    std::int64_t sinceLastEnd = 0;
    for (int ended = 0; autoplayer_.attempts() < levels;) {
      world_.Frame(kHeadlessFrame);
      if (autoplayer_.attempts() != ended) {
        ended = autoplayer_.attempts();
        sinceLastEnd = 0;
      } else if (++sinceLastEnd > kFramesPerAttemptLimit) {
        Say("autoplay stalled: attempt " + std::to_string(ended + 1) + " did not end in " +
            std::to_string(kFramesPerAttemptLimit / 60) + " seconds");
        return 1;
      }
    }
    std::printf("autoplay: %s\n", autoplayer_.Summary().c_str());
    return 0;
  }

  int RunWindow() {
    WindowRunOptions run;
    run.frames = options_.frames ? *options_.frames : 0;
    run.screenshotPath = options_.screenshotFile;
    run.setup = [this](World& world, Window&) {
      Start(options_.mute ? std::make_unique<SilentBackend>(world.time()) : Audio::OpenDevice(world),
            SdlRumble::Open());
    };
    run.onPause = [this](bool paused) {
      if (audio_) audio_->SetPaused(paused);
    };
    const int status = RunWindowed(world_, run);
    if (options_.autoplay) std::printf("autoplay: %s\n", autoplayer_.Summary().c_str());
    return status;
  }

  int exitStatus() const { return exitStatus_; }

 private:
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
  int exitStatus_ = 0;
};

}  // namespace

int RunSession(const LaunchOptions& options) {
  Session session(options);
  if (!session.Prepare()) return session.exitStatus();
  return options.headless ? session.RunHeadless() : session.RunWindow();
}

}  // namespace sr
