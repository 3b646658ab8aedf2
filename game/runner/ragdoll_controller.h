#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace sr {

class Animator;
class Collider;
class Rigidbody;

// On the character model's rig root: keeps the rig's bodies inert while the model is
// animated, and can turn the model into a limp ragdoll and push it. Once limp, the animator
// is gone for good: going inert again restores the bodies and colliders, not the animation.
class RagdollController : public Component {
 public:
  bool ragdollActive = false;
  std::vector<Ref<Rigidbody>> rigidbodies;  // on the rig root and its active descendants
  std::vector<Ref<Collider>> colliders;     // on the rig root and all its descendants
  Ref<Animator> animator;                   // on the rig root itself, if any
  Ref<Collider> parentCollider;             // the collider the character uses while animated

  void SetRagdoll(bool active);
  // An explosion impulse on every body from `position`.
  void AddForceFrom(Vec3 position);
  // The impulse `dir` on every body.
  void AddForceTowards(Vec3 dir);

 protected:
  void OnFirstFrame() override;

 private:
  void ActivateRagdoll();
  void DeactivateRagdoll();
};

}  // namespace sr
