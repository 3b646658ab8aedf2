#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>

#include "platform/audio/audio.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/openal_backend.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr sr::Nanos kFrame = 16'666'667;

// A 10 ms mono tick, so each one-shot has ended by the next rendered frame.
sr::AudioClip Tick() {
  std::vector<std::int16_t> samples(441);
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<std::int16_t>(8000 * std::sin(0.3 * static_cast<double>(i)));
  return sr::AudioClip("tick", std::move(samples), 1, 44100);
}

// One-shots on the loopback device, timed by hand so that the device's mixing between
// frames (which the sound card does on its own thread in the game) is left out.
template <bool kWithRemoval>
void OneShot(benchmark::State& state) {
  sr::World world;
  std::string error;
  auto loopback = sr::LoopbackBackend::Open(error);
  if (!loopback) return state.SkipWithError(error.c_str());
  sr::LoopbackBackend& device = *loopback;
  sr::Audio audio(world, std::move(loopback));
  const sr::AudioClip tick = Tick();
  std::vector<float> mixed;
  world.Frame(kFrame);

  for (auto _ : state) {
    const auto start = Clock::now();
    audio.PlayClipAtPoint(tick, {1, 0, 2}, 0.1f);
    auto spent = Clock::now() - start;
    device.Render(441, mixed);
    const auto frameStart = Clock::now();
    world.Frame(kFrame);  // the Draw that lets go of the ended voice, then its object's end
    if (kWithRemoval) spent += Clock::now() - frameStart;
    state.SetIterationTime(std::chrono::duration<double>(spent).count());
  }
  if (audio.playingCount() != 0) state.SkipWithError("one-shots were not removed");
}

void BM_PlayClipAtPoint(benchmark::State& state) {
  OneShot<false>(state);
}
// The call, plus the frame that removes the ended one-shot (a frame of an otherwise empty
// world included).
void BM_OneShotWithRemoval(benchmark::State& state) {
  OneShot<true>(state);
}

BENCHMARK(BM_PlayClipAtPoint)->UseManualTime();
BENCHMARK(BM_OneShotWithRemoval)->UseManualTime();

// The same empty frame alone, to read the removal's share off the figure above.
void BM_EmptyFrame(benchmark::State& state) {
  sr::World world;
  for (auto _ : state) world.Frame(kFrame);
}
BENCHMARK(BM_EmptyFrame);

}  // namespace
