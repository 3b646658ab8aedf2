#pragma once

#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/haptics.h"
#include "platform/core/world.h"
#include "platform/physics/physics_world.h"
#include "platform/render/headless_renderer.h"
#include "platform/store/settings_store.h"

namespace sr {

// Queued pointer events, applied at the start of the next frame.
class ScriptedPointer : public InputSource {
 public:
  void Down(Vec2 position) { events_.push_back({Kind::Down, position}); }
  void Move(Vec2 position) { events_.push_back({Kind::Move, position}); }
  void Up(Vec2 position) { events_.push_back({Kind::Up, position}); }
  void Poll(std::int64_t frame, Input& input) override;

 private:
  enum class Kind { Down, Move, Up };
  struct Event {
    Kind kind;
    Vec2 position;
  };
  std::vector<Event> events_;
};

// The headless world of a test: fixed frame time, seeded random, scripted pointer, real
// physics, a renderer that draws nothing, silent audio, recorded vibration, settings in
// memory, and the log and trace captured, so a test reads like a short play session.
class TestWorld {
 public:
  static constexpr Nanos kFrame = 16'666'667;  // 1/60 s, rounded up

  explicit TestWorld(std::uint64_t seed = 1);
  // The store goes before the world, whose last scene may still read it as it closes.
  ~TestWorld() { world_.Provide<SettingsStore>(nullptr); }

  World& world() { return world_; }
  World* operator->() { return &world_; }
  SettingsStore& store() { return *store_; }
  PhysicsWorld& physics() { return physics_; }
  HeadlessRenderer& renderer() { return renderer_; }
  Audio& audio() { return audio_; }
  Haptics& haptics() { return haptics_; }
  // Every pattern played while haptics were on, in order.
  const std::vector<HapticPattern>& hapticsPlayed() const { return recordedHaptics_->played(); }

  void Step(int frames = 1);
  // Steps whole frames until at least `seconds` of real time have passed.
  void StepSeconds(double seconds);

  // Pointer, in pixels from the bottom-left; each takes effect in the next frame.
  ScriptedPointer& pointer() { return pointer_; }
  // Presses and releases in one frame: the first touch of a play session.
  void Tap(Vec2 position = {270, 480});

  const std::vector<std::string>& logLines() const { return logLines_; }
  const std::vector<std::string>& traceLines() const { return traceLines_; }
  // Trace lines whose event is `event`.
  std::vector<std::string> TraceOf(std::string_view event) const;
  void ClearCaptures();

 private:
  World world_;
  std::unique_ptr<SettingsStore> store_;
  PhysicsWorld physics_;
  HeadlessRenderer renderer_;
  Audio audio_;
  RecordingHaptics* recordedHaptics_;
  Haptics haptics_;
  ScriptedPointer pointer_;
  std::vector<std::string> logLines_;
  std::vector<std::string> traceLines_;
};

}  // namespace sr
