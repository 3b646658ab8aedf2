/*
 * Produces repeatable random numbers: a seed is spread over four state words, and every draw,
 * whole, fractional or a point, comes from Next, which moves that state on. The order and number
 * of draws therefore decide all later ones.
 */
#include "platform/core/random.h"

#include <chrono>
#include <random>

namespace sr {
namespace {

std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

Random::Random(std::uint64_t seed) { Seed(seed); }

std::uint64_t Random::SystemSeed() {
  std::random_device device;
  const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  return (static_cast<std::uint64_t>(device()) << 32) ^ static_cast<std::uint64_t>(now);
}

void Random::Seed(std::uint64_t seed) {
  // SplitMix moves the local seed on at each call, so the words differ and cannot all be zero, a
  // state Next could never leave.
  for (auto& word : state_) word = SplitMix(seed);
}

Random Random::Fork(std::uint64_t purpose) const {
  Random copy = *this;
  // The draw is taken from the copy; the same state and purpose always give the same fork.
  return Random(copy.Next() ^ SplitMix(purpose));
}

// xoshiro256**: fast, and the same numbers on every compiler, unlike the standard distributions.
std::uint64_t Random::Next() {
  const std::uint64_t result = Rotl(state_[1] * 5, 7) * 9;
  const std::uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = Rotl(state_[3], 45);
  return result;
}

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // Widened before subtracting, since the span of two ints can overflow an int.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
  // Reject the top sliver so every value is equally likely.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t draw;
  do draw = Next();
  while (draw >= limit);
  // The limit is a multiple of the span: for 10 values it ends in 0, and the six draws from there
  // up were thrown back.
  return static_cast<int>(min + static_cast<std::int64_t>(draw % span));
}

float Random::Value() {
  constexpr std::uint64_t kSteps = (1u << 24) - 1;
  // The top 24 bits, 0 to 16777215, all fit a float exactly; dividing by the largest makes 1
  // reachable.
  return static_cast<float>(Next() >> 40) / static_cast<float>(kSteps);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

Vec2 Random::InsideUnitCircle() {
  // Points in the square's corners are drawn again, which keeps the circle evenly covered but
  // makes the number of draws vary.
  for (;;) {
    const Vec2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

}  // namespace sr
