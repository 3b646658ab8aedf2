/*
 * Carries a change of an object's active flag through its components and then down its subtree,
 * running enable and disable callbacks only where the effective state flips. It also takes
 * ownership of new components, registers them with the world and keeps the count of those that
 * hear trigger contacts.
 */
#include "platform/core/game_object.h"

#include "platform/core/layers.h"
#include "platform/core/world.h"

namespace sr {

namespace {

constexpr std::size_t kTypicalComponents = 4;

}  // namespace

GameObject::GameObject(World& world, std::string name)
    : world_(world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(std::string_view layerName) {
  const int index = LayerFromName(layerName);
  if (index >= 0) layer_ = index;
}

void GameObject::SetActive(bool active) {
  if (destroyed_ || activeSelf_ == active) return;
  const bool wasActive = activeInHierarchy_;
  activeSelf_ = active;
  HierarchyActivationChanged(wasActive);
}

void GameObject::HierarchyActivationChanged(bool wasActive) {
  const Transform* parent = transform_.parent();
  // With an inactive parent, switching this object's own flag on leaves `now` false, equal to
  // `wasActive`, and no callback runs.
  const bool now = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
  if (now == wasActive) return;
  if (now) Activate();
  else Deactivate();
}

void GameObject::Activate() {
  // Set before any callback, so that one calling SetActive(false) runs Deactivate in full and the
  // check in the loop sees it.
  activeInHierarchy_ = true;
  // Index loops: callbacks may add components or children.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (c.destroyed_) continue;
    if (!c.created_) {
      world_.CreateComponent(c);
    } else if (c.enabled_ && !c.callbacksEnabled_) {
      c.callbacksEnabled_ = true;
      c.OnEnable();
      world_.QueueFirstFrame(c);
    }
    if (!activeInHierarchy_) return;  // a callback switched us off again
  }
  const auto children = transform_.children();
  // A child whose own flag is off stays off, along with everything below it.
  for (Transform* child : children)
    if (child->gameObject().activeSelf_ && !child->gameObject().destroyed_)
      child->gameObject().Activate();
}

void GameObject::Deactivate() {
  activeInHierarchy_ = false;
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (c.callbacksEnabled_) {
      // Cleared before OnDisable, so a nested pass over this component does not call it twice.
      c.callbacksEnabled_ = false;
      c.OnDisable();
    }
    // Sequences end even on a component whose callbacks were already off.
    c.StopAllSequences();
  }
  const auto children = transform_.children();
  for (Transform* child : children)
    if (child->gameObject().activeInHierarchy_) child->gameObject().Deactivate();
}

void GameObject::Forget(const Component& component) {
  // Must mirror the test in Attach, and run once per component, or the count drifts.
  if (!(component.idleCalls_ & Component::kContactIdle)) --contactHearers_;
}

SceneMemory& GameObject::Memory() const {
  return world_.sceneMemory_;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.owner_ = this;
  // Room for a typical object's few components in one allocation rather than three.
  if (components_.empty()) components_.reserve(kTypicalComponents);
  components_.push_back(std::move(component));
  // Reads the idle bits, which AddComponent fills in before it calls Attach.
  if (!(c.idleCalls_ & Component::kContactIdle)) ++contactHearers_;
  world_.Register(c);
}

}  // namespace sr
