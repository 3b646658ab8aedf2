/*
 * Wires the services of a test around one World and drives it in fixed steps. Pointer events wait
 * in a queue until a frame polls them, and log and trace lines gather in vectors that a test can
 * search or clear.
 */
#include "platform/testing/test_world.h"

#include "platform/audio/silent_backend.h"
#include "platform/store/memory_settings_store.h"
#include "platform/store/traced_settings_store.h"

namespace sr {

void ScriptedPointer::Poll(std::int64_t, Input& input) {
  for (const Event& e : events_) {
    switch (e.kind) {
      case Kind::Down: input.PointerDown(e.position); break;
      case Kind::Move: input.PointerMove(e.position); break;
      case Kind::Up: input.PointerUp(e.position); break;
    }
  }
  // Clearing delivers each event once; a Down and Up queued together both arrive in this one poll.
  events_.clear();
}

namespace {
// The caller gets ownership, while `keep` still points at the recorder after Haptics has taken it.
std::unique_ptr<RecordingHaptics> MakeRecorder(RecordingHaptics*& keep) {
  auto recorder = std::make_unique<RecordingHaptics>();
  keep = recorder.get();
  return recorder;
}
}  // namespace

TestWorld::TestWorld(std::uint64_t seed)
    : world_(WorldOptions{.seed = seed}),
      store_(std::make_unique<TracedSettingsStore>(std::make_unique<MemorySettingsStore>(),
                                                   world_.trace())),
      physics_(world_),
      renderer_(world_),
      audio_(world_, std::make_unique<SilentBackend>(world_.time())),
      haptics_(world_, MakeRecorder(recordedHaptics_)) {
  world_.Provide<SettingsStore>(store_.get());
  world_.AddInputSource(pointer_);
  // Both captures hold `this`, so a TestWorld must stay at one address.
  world_.log().CaptureTo([this](const std::string& line) { logLines_.push_back(line); });
  world_.trace().CaptureTo([this](const std::string& line) { traceLines_.push_back(line); });
}

void TestWorld::Step(int frames) {
  for (int i = 0; i < frames; ++i) world_.Frame(kFrame);
}

void TestWorld::StepSeconds(double seconds) {
  const Nanos until = world_.time().realNanos() + SecondsToNanos(seconds);
  while (world_.time().realNanos() < until) world_.Frame(kFrame);
}

void TestWorld::Tap(Vec2 position) {
  pointer_.Down(position);
  pointer_.Up(position);
}

std::vector<std::string> TestWorld::TraceOf(std::string_view event) const {
  // The quotes belong to the needle, so "set" does not match an event named "setting".
  const std::string needle = "\"event\":\"" + std::string(event) + "\"";
  std::vector<std::string> found;
  for (const auto& line : traceLines_)
    if (line.find(needle) != std::string::npos) found.push_back(line);
  return found;
}

void TestWorld::ClearCaptures() {
  logLines_.clear();
  traceLines_.clear();
}

}  // namespace sr
