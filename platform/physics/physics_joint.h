#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace sr {

class Rigidbody;
struct JointState;

// Holds the Rigidbody on its object to `connectedBody` at a shared point. Connect takes the
// two bodies' placement at that moment as the joint's rest: the anchor stays where both
// bodies see it, and the limits are angles away from that rest.
//
// The joint holds while it is enabled, both bodies are in the physics world and at least one
// of them is simulated (two kinematic bodies need no holding). A body that leaves the world,
// switched off or destroyed, takes its joints out with it; they hold again when it returns,
// unless it was destroyed. Two jointed bodies do not collide with each other.
class PhysicsJoint : public Component {
 public:
  enum class Kind {
    Ball,   // turns freely about the anchor
    Hinge,  // turns about `axis` only, between the hinge limits
    Cone,   // swings inside a cone around `axis` and twists about it, as a shoulder does
  };

  ~PhysicsJoint() override;

  virtual Kind kind() const = 0;

  Ref<Rigidbody> connectedBody;
  Vec3 anchor{0, 0, 0};  // the shared point, in this object's space (local units)
  Vec3 axis{1, 0, 0};    // the hinge or cone axis, in this object's space
  // Set by Connect: the anchor in the connected body's space (world units, unscaled) and this
  // object's rotation relative to the connected body at rest.
  Vec3 connectedAnchor{0, 0, 0};
  Quat restRotation{1, 0, 0, 0};

  // Joins this object's body to `body` as they are placed now.
  void Connect(Rigidbody& body);
  // Whether the physics world holds the two bodies together at this moment.
  bool holding() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  JointState* state_ = nullptr;  // set while the physics world knows this joint
};

class BallJoint : public PhysicsJoint {
 public:
  Kind kind() const override { return Kind::Ball; }
};

// Turns about `axis`; the angle is this object's turn relative to the connected body about
// `axis` by the right-hand rule, 0 at rest.
class HingeJoint : public PhysicsJoint {
 public:
  Kind kind() const override { return Kind::Hinge; }
  float lowerLimit = -90;  // degrees
  float upperLimit = 90;   // degrees
};

// Swings `axis` up to `swingLimit` away from where it rests and twists about it up to
// `twistLimit` either way.
class ConeJoint : public PhysicsJoint {
 public:
  Kind kind() const override { return Kind::Cone; }
  float swingLimit = 45;  // degrees
  float twistLimit = 20;  // degrees
};

}  // namespace sr
