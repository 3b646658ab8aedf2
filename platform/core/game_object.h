#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/transform.h"

namespace sr {

class World;

// A scene object: name, tag, layer, active flag, transform and components.
// Created and destroyed through its World, which owns it.
class GameObject : public Tracked {
 public:
  GameObject(World& world, std::string name);
  ~GameObject() override;

  World& world() const { return world_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  // Sets the layer by its name in the layer table; an unknown name leaves it unchanged.
  void SetLayer(std::string_view layerName);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool destroyed() const { return destroyed_; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    std::unique_ptr<T> component(new (Memory()) T(std::forward<Args>(args)...));
    component->idleCalls_ = IdleCallProbe<T>::kIdle;
    component->families_ = FamiliesOf<T>();
    T& ref = *component;
    Attach(std::move(component));
    return ref;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* typed = ComponentAs<T>(c.get()); typed && !c->destroyed_) return typed;
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_)
      if (auto* typed = ComponentAs<T>(c.get()); typed && !c->destroyed_) out.push_back(typed);
  }
  // This object first, then its descendants depth first in child order.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* found = GetComponent<T>()) return found;
    for (Transform* child : transform_.children())
      if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) {
    if (!includeInactive && !activeInHierarchy()) return;
    GetComponents(out);
    for (Transform* child : transform_.children())
      child->gameObject().GetComponentsInChildren(out, includeInactive);
  }
  // This object first, then its ancestors.
  template <class T>
  T* GetComponentInParent() {
    for (Transform* t = &transform_; t; t = t->parent())
      if (T* found = t->gameObject().GetComponent<T>()) return found;
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Whether a trigger contact would reach anyone here: false only when every component's
  // class keeps the do-nothing contact call. Kept as a count, since the physics asks it of
  // every collider at every step.
  bool HearsContacts() const { return contactHearers_ > 0; }

 private:
  SceneMemory& Memory() const;

  friend class World;
  friend class Transform;
  friend class Component;

  void Attach(std::unique_ptr<Component> component);
  // A component of this object is being destroyed: it no longer hears contacts.
  void Forget(const Component& component);
  // Runs enable or disable callbacks below this object after its effective activity changed.
  void HierarchyActivationChanged(bool wasActive);
  void Activate();
  void Deactivate();

  World& world_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;
  std::size_t slot_ = 0;  // index in the world's object list
  bool keptAcrossLoads_ = false;
  int contactHearers_ = 0;  // live components whose class hears trigger contacts
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace sr
