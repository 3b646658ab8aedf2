/*
 * Keeps a tree of placements whose local values are the truth and whose world values are worked
 * out on demand. A local setter marks the subtree dirty, and the next read of a matrix rebuilds it
 * from the topmost dirty ancestor down. World setters convert their value through the parent and
 * then use the local setters. Reparenting also reports root and activation changes to the world
 * and the owner.
 */
#include "platform/core/transform.h"

#include <algorithm>

#include "platform/core/erase_newest.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace sr {

void Transform::MarkDirty() {
  // A dirty transform's descendants are dirty already: they are only ever cleaned after it.
  if (dirty_) return;
  dirty_ = true;
  for (Transform* child : children_) child->MarkDirty();
}

void Transform::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  MarkDirty();
}
void Transform::SetLocalRotation(Quat q) {
  localRotation_ = glm::normalize(q);
  MarkDirty();
}
void Transform::SetLocalScale(Vec3 s) {
  localScale_ = s;
  MarkDirty();
}

const Mat4& Transform::localToWorld() const {
  if (dirty_) {
    Mat4 local = glm::mat4_cast(localRotation_);
    // Scaling the rotation's columns gives rotation times scale, so a point is scaled first, then
    // turned, then moved by column 3.
    local[0] *= localScale_.x;
    local[1] *= localScale_.y;
    local[2] *= localScale_.z;
    local[3] = Vec4(localPosition_, 1.0f);
    // Asking the parent cleans it first, which keeps the rule MarkDirty relies on: no clean
    // transform below a dirty one.
    localToWorld_ = parent_ ? parent_->localToWorld() * local : local;
    // The parent is clean now, and so is its scale.
    lossyScale_ = parent_ ? parent_->lossyScale_ * localScale_ : localScale_;
    dirty_ = false;
    inverseStale_ = true;
  }
  return localToWorld_;
}

Vec3 Transform::position() const { return Vec3(localToWorld()[3]); }

Quat Transform::rotation() const {
  // Composed from the quaternions up to the root on each call, not read from the matrix, whose
  // axes also carry scale.
  return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

Vec3 Transform::lossyScale() const {
  // Called for its side effect of refreshing lossyScale_.
  localToWorld();
  return lossyScale_;
}

void Transform::SetPosition(Vec3 p) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(Quat q) {
  // World rotation is parent times local, so the parent's inverse goes on the left.
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(Vec3 p, Quat q) {
  SetPosition(p);
  SetRotation(q);
}

void Transform::LookAt(Vec3 target, Vec3 worldUp) {
  SetRotation(LookRotation(target - position(), worldUp));
}

Vec3 Transform::TransformPoint(Vec3 local) const { return Vec3(localToWorld() * Vec4(local, 1)); }

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  const Mat4& m = localToWorld();
  if (inverseStale_) {
    worldToLocal_ = glm::inverse(m);
    inverseStale_ = false;
  }
  return Vec3(worldToLocal_ * Vec4(world, 1));
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  EraseNewestFirst(parent_->children_, this);
  parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
  // A parent from this transform's own subtree would close a loop, and the walks up to the root
  // would not end.
  if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) return;
  // Only a move that keeps the world placement needs it; a new object under its parent
  // does not.
  Vec3 worldPosition{0, 0, 0};
  Quat worldRotation{1, 0, 0, 0};
  Vec3 worldScale{1, 1, 1};
  if (keepWorld) {
    worldPosition = position();
    worldRotation = rotation();
    worldScale = lossyScale();
  }
  // Both states must be read before the links change.
  const bool wasActive = owner_.activeInHierarchy();
  const bool wasRoot = parent_ == nullptr;
  DetachFromParent();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  // The world hears only of a change between root and child, not of a move from one parent to
  // another.
  if (wasRoot != (parent_ == nullptr)) owner_.world().SetRoot(owner_, parent_ == nullptr);
  dirty_ = false;
  MarkDirty();
  if (keepWorld) {
    // These convert through the new parent, so they must follow the relinking.
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    const Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3(1);
    // World scale 2 under a parent of scale 4 gives local scale 0.5.
    SetLocalScale(worldScale / parentScale);
  }
  owner_.HierarchyActivationChanged(wasActive);
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(siblings.begin() + GetSiblingIndex());
  // The index counts positions after removal: moving A to 1 in A, B, C gives B, A, C.
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  // One past the last slot once this is removed; the clamp brings it back to the end.
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

Transform* Transform::FindDescendant(std::string_view name) const {
  for (Transform* child : children_) {
    if (child->gameObject().name() == name) return child;
    if (Transform* found = child->FindDescendant(name)) return found;
  }
  return nullptr;
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

}  // namespace sr
