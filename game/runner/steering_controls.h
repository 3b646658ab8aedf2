#pragma once

namespace sr {

// What any runner controller offers the steering sensitivity settings: its drag speed (how far
// a drag carries the runner sideways) and its drag increment speed (how fast the steering may
// follow), each in the controller's own units.
class SteeringControls {
 public:
  virtual float DragSpeed() const = 0;
  virtual float IncrementSpeed() const = 0;
  virtual void SetDragSpeed(float newValue) = 0;
  virtual void SetIncrementSpeed(float newValue) = 0;

 protected:
  ~SteeringControls() = default;
};

}  // namespace sr
