#include "app/session.h"

#include <cstdio>
#include <memory>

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

namespace sr {
namespace {

constexpr Nanos kHeadlessFrame = 16'666'667;     // 1/60 s
constexpr std::int64_t kDefaultHeadlessFrames = 600;  // ten seconds of play

void Warn(const std::string& sentence) { std::fprintf(stderr, "stackrun: warning: %s\n", sentence.c_str()); }

}  // namespace

int RunSession(const LaunchOptions& options) {
  World world(WorldOptions{.seed = options.seed ? *options.seed : Random::SystemSeed()});
  world.log().SetEcho(options.debug);

  std::string error;
  if (!options.traceFile.empty() && !world.trace().Open(options.traceFile, error)) {
    std::fprintf(stderr, "stackrun: %s\n", error.c_str());
    return 2;
  }
  ScriptedInput script;
  if (!options.inputFile.empty()) {
    if (!script.Load(options.inputFile, error)) {
      std::fprintf(stderr, "stackrun: %s\n", error.c_str());
      return 2;
    }
    world.AddInputSource(script);
  }

  const std::string dataDir = options.dataDir.empty() ? DefaultSettingsFolder() : options.dataDir;
  TracedSettingsStore store(OpenSettingsStore(dataDir, Warn), world.trace());
  world.Provide<SettingsStore>(&store);

  PhysicsWorld physics(world);
  HeadlessRenderer renderer(world);
  Audio audio(world, std::make_unique<SilentBackend>(world.time()));
  audio.SetMuted(options.mute);
  Haptics haptics(world, nullptr);

  const std::int64_t frames = options.frames ? *options.frames : kDefaultHeadlessFrames;
  for (std::int64_t i = 0; i < frames; ++i) world.Frame(kHeadlessFrame);
  return 0;
}

}  // namespace sr
