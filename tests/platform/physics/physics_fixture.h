#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/physics/physics.h"

namespace sr::testing {

// Writes "<receiver> < <other>" for every trigger contact its object receives.
class ContactLog : public Component {
 public:
  explicit ContactLog(std::vector<std::string>& log) : log_(log) {}

 protected:
  void OnTriggerContact(Collider& other) override {
    log_.push_back(gameObject().name() + " < " + other.gameObject().name());
  }

 private:
  std::vector<std::string>& log_;
};

// A world with physics whose every frame of 1/60 s runs exactly one physics step.
class PhysicsTest : public ::testing::Test {
 protected:
  static constexpr Nanos kFrame = 16'666'667;
  static constexpr float kStep = 1.0f / 60;

  PhysicsTest() { world.time().SetFixedStep(kFrame); }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Frame(kFrame);
  }

  GameObject& Object(const std::string& name, Vec3 position, Transform* parent = nullptr) {
    GameObject& o = world.CreateObject(name, parent);
    o.transform().SetPosition(position);
    return o;
  }
  BoxCollider& Box(GameObject& o, Vec3 size, bool trigger = false) {
    auto& box = o.AddComponent<BoxCollider>();
    box.size = size;
    box.isTrigger = trigger;
    return box;
  }
  SphereCollider& Sphere(GameObject& o, float radius, bool trigger = false) {
    auto& sphere = o.AddComponent<SphereCollider>();
    sphere.radius = radius;
    sphere.isTrigger = trigger;
    return sphere;
  }
  Rigidbody& Body(GameObject& o, bool kinematic, bool gravity = true) {
    auto& body = o.AddComponent<Rigidbody>();
    body.isKinematic = kinematic;
    body.useGravity = gravity;
    return body;
  }
  // A kinematic mover carrying a solid box, logging its contacts.
  Rigidbody& Mover(const std::string& name, Vec3 position, Vec3 size = {1, 1, 1}) {
    GameObject& o = Object(name, position);
    Rigidbody& body = Body(o, true);
    Box(o, size);
    o.AddComponent<ContactLog>(log);
    return body;
  }
  // A static trigger box, logging its contacts.
  BoxCollider& Gate(const std::string& name, Vec3 position, Vec3 size = {1, 1, 1}) {
    GameObject& o = Object(name, position);
    o.AddComponent<ContactLog>(log);
    return Box(o, size, true);
  }
  // Static ground on a layer: its top face at height `top`.
  GameObject& Ground(const std::string& name, Vec3 centre, Vec3 size, float top = 0,
                     int layer = kGroundLayer) {
    GameObject& o = Object(name, {centre.x, top - size.y / 2, centre.z});
    o.SetLayer(layer);
    Box(o, size);
    return o;
  }

  World world;
  PhysicsWorld physics{world};
  std::vector<std::string> log;
};

}  // namespace sr::testing
