#pragma once

#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace sr {

class GameObject;

// Placement of a scene object: local position, rotation and scale under an optional parent.
// World values are derived and cached until this transform or an ancestor changes.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalPosition(Vec3 p);
  void SetLocalRotation(Quat q);
  void SetLocalScale(Vec3 s);
  void SetLocalEuler(Vec3 degrees) { SetLocalRotation(FromEuler(degrees)); }

  Vec3 position() const;
  Quat rotation() const;
  // The scale in world space, ignoring any skew that rotated parents would add.
  Vec3 lossyScale() const;
  void SetPosition(Vec3 p);
  void SetRotation(Quat q);
  void SetPositionAndRotation(Vec3 p, Quat q);

  Vec3 forward() const { return rotation() * kForward; }
  Vec3 right() const { return rotation() * kRight; }
  Vec3 up() const { return rotation() * kUp; }
  // Turns so that forward points at `target`.
  void LookAt(Vec3 target, Vec3 worldUp = kUp);

  const Mat4& localToWorld() const;
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;

  Transform* parent() const { return parent_; }
  // keepWorld: the object stays where it is in the world (its local values change).
  void SetParent(Transform* parent, bool keepWorld = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform& GetChild(int index) const { return *children_.at(index); }
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Transform& ancestor) const;
  // The first descendant with this name, depth first in child order; null when none.
  Transform* FindDescendant(std::string_view name) const;

 private:
  friend class GameObject;
  friend class World;
  void MarkDirty();
  void DetachFromParent();

  GameObject& owner_;
  Vec3 localPosition_{0, 0, 0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  // The local matrix's rotated and scaled axes: a plate carried along only moves.
  mutable Vec4 localBasis_[3];
  mutable bool basisStale_ = true;
  mutable Mat4 localToWorld_{1.0f};
  mutable Vec3 lossyScale_{1, 1, 1};  // made with localToWorld_
  mutable bool dirty_ = true;
  // The inverse, made when first asked for after localToWorld_ changed: a stack places each
  // of its plates through the same parent every frame.
  mutable Mat4 worldToLocal_{1.0f};
  mutable bool inverseStale_ = true;
};

}  // namespace sr
