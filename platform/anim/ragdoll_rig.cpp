#include "platform/anim/ragdoll_rig.h"

#include <string>

#include "platform/anim/pose.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_joint.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace sr {
namespace {

// The figure is laid out for this height; the rig scales with it like the figure does.
constexpr float kNominalHeight = 1.9f;  // world units

struct Part {
  Joint joint;
  float mass;  // kilograms, some 20 for the whole figure
};

constexpr Part kParts[] = {
    {Joint::Hips, 3.0f},       {Joint::Spine, 3.0f},     {Joint::Head, 1.25f},
    {Joint::UpperArmL, 1.25f}, {Joint::LowerArmL, 1.0f}, {Joint::UpperArmR, 1.25f},
    {Joint::LowerArmR, 1.0f},  {Joint::UpperLegL, 1.9f}, {Joint::LowerLegL, 1.6f},
    {Joint::UpperLegR, 1.9f},  {Joint::LowerLegR, 1.6f},
};

Transform* Find(GameObject& root, Joint joint) {
  return root.transform().FindDescendant(JointName(joint));
}

class RigBuilder {
 public:
  RigBuilder(GameObject& root, float scale) : root_(root), scale_(scale) {}

  Rigidbody* Body(Joint joint) {
    Transform* t = Find(root_, joint);
    return t ? t->gameObject().GetComponent<Rigidbody>() : nullptr;
  }

  void AddBody(const Part& part) {
    Transform* t = Find(root_, part.joint);
    if (!t) return;
    Rigidbody& body = t->gameObject().AddComponent<Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    body.mass = part.mass;
  }

  // A capsule hanging down from the joint, `length` long with its caps.
  void Limb(Joint joint, float length, float radius) {
    if (auto* capsule = Shape<CapsuleCollider>(joint)) {
      capsule->center = {0, -length / 2 * scale_, 0};
      capsule->height = length * scale_;
      capsule->radius = radius * scale_;
    }
  }

  void Box(Joint joint, Vec3 center, Vec3 size) {
    if (auto* box = Shape<BoxCollider>(joint)) {
      box->center = center * scale_;
      box->size = size * scale_;
    }
  }

  void Ball(Joint joint, Vec3 center, float radius) {
    if (auto* sphere = Shape<SphereCollider>(joint)) {
      sphere->center = center * scale_;
      sphere->radius = radius * scale_;
    }
  }

  // Holds `child` to `parent` at the child's joint, as the figure stands now.
  template <class J>
  J* Hold(Joint child, Joint parent, Vec3 axis) {
    Transform* t = Find(root_, child);
    Rigidbody* above = Body(parent);
    if (!t || !above) return nullptr;
    J& joint = t->gameObject().AddComponent<J>();
    joint.axis = axis;
    joint.Connect(*above);
    return &joint;
  }

  void Cone(Joint child, Joint parent, Vec3 axis, float swing, float twist) {
    if (auto* joint = Hold<ConeJoint>(child, parent, axis)) {
      joint->swingLimit = swing;
      joint->twistLimit = twist;
    }
  }

  void Hinge(Joint child, Joint parent, float lower, float upper) {
    if (auto* joint = Hold<HingeJoint>(child, parent, {1, 0, 0})) {
      joint->lowerLimit = lower;
      joint->upperLimit = upper;
    }
  }

 private:
  // A collider on the joint, off until the figure goes limp.
  template <class C>
  C* Shape(Joint joint) {
    Transform* t = Find(root_, joint);
    if (!t) return nullptr;
    C& collider = t->gameObject().AddComponent<C>();
    collider.SetEnabled(false);
    return &collider;
  }

  GameObject& root_;
  float scale_;
};

}  // namespace

void AddRagdollRig(GameObject& root, float height) {
  RigBuilder rig(root, height / kNominalHeight);
  for (const Part& part : kParts) rig.AddBody(part);

  // Shapes a little inside the figure's meshes, so that neighbours that are not jointed
  // (an arm beside the chest, one leg beside the other) do not start out touching.
  rig.Box(Joint::Hips, {0, 0, 0}, {0.3f, 0.16f, 0.2f});
  rig.Box(Joint::Spine, {0, 0.27f, 0}, {0.3f, 0.48f, 0.2f});
  rig.Ball(Joint::Head, {0, 0.14f, 0}, 0.13f);
  for (const bool right : {true, false}) {
    rig.Limb(right ? Joint::UpperArmR : Joint::UpperArmL, 0.3f, 0.05f);
    rig.Limb(right ? Joint::LowerArmR : Joint::LowerArmL, 0.36f, 0.045f);
    rig.Limb(right ? Joint::UpperLegR : Joint::UpperLegL, 0.42f, 0.065f);
    rig.Limb(right ? Joint::LowerLegR : Joint::LowerLegL, 0.42f, 0.055f);
    rig.Box(right ? Joint::FootR : Joint::FootL, {0, -0.02f, 0.05f}, {0.11f, 0.06f, 0.22f});
  }

  // Limits in degrees from the standing pose; a limb swings forward under a negative turn
  // about x, and the knees fold the other way.
  const Vec3 up{0, 1, 0};
  const Vec3 down{0, -1, 0};
  rig.Cone(Joint::Spine, Joint::Hips, up, 30, 20);
  rig.Cone(Joint::Head, Joint::Spine, up, 40, 45);
  for (const bool right : {true, false}) {
    rig.Cone(right ? Joint::UpperArmR : Joint::UpperArmL, Joint::Spine, down, 85, 40);
    rig.Hinge(right ? Joint::LowerArmR : Joint::LowerArmL,
              right ? Joint::UpperArmR : Joint::UpperArmL, -140, 5);
    rig.Cone(right ? Joint::UpperLegR : Joint::UpperLegL, Joint::Hips, down, 60, 20);
    rig.Hinge(right ? Joint::LowerLegR : Joint::LowerLegL,
              right ? Joint::UpperLegR : Joint::UpperLegL, -5, 140);
  }
}

}  // namespace sr
