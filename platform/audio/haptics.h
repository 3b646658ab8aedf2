#pragma once

#include <memory>
#include <string_view>
#include <vector>

namespace sr {

class World;

enum class HapticPattern {
  LightImpact,
  MediumImpact,
  HeavyImpact,
  Success,
  Failure,
  Warning,
  Selection
};

// How one pattern vibrates.
struct HapticShape {
  float strength;  // 0..1 of the motor's force
  float seconds;
};
HapticShape ShapeOf(HapticPattern pattern);
// "LightImpact", "MediumImpact", ...
std::string_view NameOf(HapticPattern pattern);

// Something that vibrates: a rumble motor, or a recorder in tests.
class HapticDevice {
 public:
  virtual ~HapticDevice() = default;
  // Returns at once; the vibration runs on its own.
  virtual void Vibrate(HapticPattern pattern, HapticShape shape) = 0;
};

// Keeps every pattern it is asked for, for tests to read.
class RecordingHaptics : public HapticDevice {
 public:
  void Vibrate(HapticPattern pattern, HapticShape) override { played_.push_back(pattern); }
  const std::vector<HapticPattern>& played() const { return played_; }
  void Clear() { played_.clear(); }

 private:
  std::vector<HapticPattern> played_;
};

// The game's vibration feedback: named patterns and one switch for the whole run, on at
// launch. Each request while on goes to the device (if any) and to the trace as `haptic`.
//
// The constructor provides it as the world's `Haptics` service; the destructor withdraws it.
class Haptics {
 public:
  // `device` may be null: nothing vibrates, requests are still traced.
  Haptics(World& world, std::unique_ptr<HapticDevice> device);
  ~Haptics();
  Haptics(const Haptics&) = delete;
  Haptics& operator=(const Haptics&) = delete;

  // Nothing while the switch is off.
  void Play(HapticPattern pattern);
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool enabled() const { return enabled_; }
  HapticDevice* device() const { return device_.get(); }

 private:
  World& world_;
  std::unique_ptr<HapticDevice> device_;
  bool enabled_ = true;
};

}  // namespace sr
