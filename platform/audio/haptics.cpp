/*
 * Maps each vibration pattern to a strength and a duration through one table, and passes requests
 * to an optional device while the switch is on. Table rows are found by the enum's value, so the
 * two must keep the same order.
 */
#include "platform/audio/haptics.h"

#include <array>

#include "platform/core/world.h"

namespace sr {

namespace {

struct PatternRow {
  std::string_view name;
  HapticShape shape;
};

// Phone-like feel: impacts are short taps of rising force, outcomes are longer buzzes,
// selection is the faintest tick.
constexpr std::array<PatternRow, 7> kPatterns = {{
    {"LightImpact", {0.25f, 0.02f}},
    {"MediumImpact", {0.5f, 0.035f}},
    {"HeavyImpact", {0.9f, 0.05f}},
    {"Success", {0.6f, 0.15f}},
    {"Failure", {1.0f, 0.3f}},
    {"Warning", {0.75f, 0.2f}},
    {"Selection", {0.15f, 0.01f}},
}};
// Compares counts only and takes Selection as the last enumerator; the order of the rows has to be
// kept by hand.
static_assert(kPatterns.size() == static_cast<std::size_t>(HapticPattern::Selection) + 1,
              "one row per pattern, in the order of HapticPattern");

const PatternRow& RowOf(HapticPattern pattern) {
  return kPatterns[static_cast<std::size_t>(pattern)];
}

}  // namespace

HapticShape ShapeOf(HapticPattern pattern) {
  return RowOf(pattern).shape;
}
std::string_view NameOf(HapticPattern pattern) {
  return RowOf(pattern).name;
}

Haptics::Haptics(World& world, std::unique_ptr<HapticDevice> device)
    : world_(world), device_(std::move(device)) {
  world_.Provide<Haptics>(this);
}

Haptics::~Haptics() {
  // Withdraws the service only if it is still this one, so a later replacement stays registered.
  if (world_.Service<Haptics>() == this) world_.Provide<Haptics>(nullptr);
}

void Haptics::Play(HapticPattern pattern) {
  if (!enabled_) return;
  // Traced before the device is checked, so a run without a motor gives the same trace.
  world_.trace().Emit("haptic", {{"pattern", NameOf(pattern)}});
  if (device_) device_->Vibrate(pattern, ShapeOf(pattern));
}

}  // namespace sr
