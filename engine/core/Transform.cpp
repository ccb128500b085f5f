/*
 * Keeps each transform's local position, rotation and scale as the stored values and derives world
 * values from them through the parent chain. World setters convert their input into the parent's
 * space and end in the local setters, which go through MarkChanged. Reading localToWorldMatrix
 * rebuilds a dirty matrix, ancestors first, and caches it. Reparenting and sibling order edit the
 * parent's child list.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/TransformWatch.h"
#include "engine/math/Rotation.h"

namespace engine {

// One clock for all transforms, so no two stamps handed out are equal.
static uint64_t transformClock = 0;

void Transform::MarkChanged() {
  // A dirty transform has been stamped since its world matrix was last read, and so has everything
  // below it (reading a child's matrix reads its parents'), so there is nothing left to mark. Whoever
  // keeps a stamp to notice moves takes it right after reading the world matrix.
  if (worldDirty_) return;
  changeStamp_ = ++transformClock;
  worldDirty_ = true;
  for (TransformWatch* w = watches_; w; w = w->next_) w->changed_ = true;
  for (Transform* c : children_) c->MarkChanged();
}

Transform::~Transform() {
  // Watchers outliving their transform see it changed, and gone.
  while (TransformWatch* w = watches_) {
    // The next link is read before it is cleared below, or the rest of the list would be lost.
    watches_ = w->next_;
    w->watched_ = nullptr;
    w->next_ = nullptr;
    w->changed_ = true;
  }
}

void Transform::SetLocalPosition(const Vector3& p) {
  localPosition_ = p;
  MarkChanged();
}
void Transform::SetLocalRotation(const Quaternion& q) {
  // Normalized so that rounding from repeated turns can't build up and skew the matrix.
  localRotation_ = glm::normalize(q);
  MarkChanged();
}
void Transform::SetLocalScale(const Vector3& s) {
  localScale_ = s;
  MarkChanged();
}
Vector3 Transform::localEulerAngles() const { return Rotation::ToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(const Vector3& d) { SetLocalRotation(Rotation::Euler(d)); }

const Matrix4x4& Transform::localToWorldMatrix() const {
  if (worldDirty_) {
    // Applied right to left: scale, then rotation, then translation. A child at local x 1 under an
    // unrotated parent at x 10 with scale 2 lands at 10 + 2 * 1 = 12.
    Matrix4x4 local = glm::translate(Matrix4x4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(Matrix4x4(1.0f), localScale_);
    world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    worldDirty_ = false;
  }
  return world_;
}
Matrix4x4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::position() const { return Vector3(localToWorldMatrix()[3]); }
Quaternion Transform::rotation() const {
  // Composed from the quaternions instead of taken out of the matrix, where scale is mixed in.
  // Nothing is cached, so the cost grows with depth.
  return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}
Vector3 Transform::eulerAngles() const { return Rotation::ToEuler(rotation()); }
Vector3 Transform::lossyScale() const {
  // A product per axis that ignores rotation, so under a rotated parent with uneven scale it is
  // only an approximation.
  return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(const Vector3& p) {
  // The w of 1 makes the inverse matrix undo the parent's translation too. With a parent at x 10
  // and scale 2, world x 12 becomes local x 1.
  SetLocalPosition(parent_ ? Vector3(parent_->worldToLocalMatrix() * Vector4(p, 1.0f)) : p);
}
void Transform::SetRotation(const Quaternion& q) {
  // Solves parent * local = q for local, so rotation() gives q back.
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}
void Transform::SetEulerAngles(const Vector3& d) { SetRotation(Rotation::Euler(d)); }
void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  SetPosition(p);
  SetRotation(q);
}

Vector3 Transform::forward() const { return rotation() * Vector3(0, 0, 1); }
Vector3 Transform::right() const { return rotation() * Vector3(1, 0, 0); }
Vector3 Transform::up() const { return rotation() * Vector3(0, 1, 0); }

Vector3 Transform::TransformPoint(const Vector3& p) const { return Vector3(localToWorldMatrix() * Vector4(p, 1)); }
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  return Vector3(worldToLocalMatrix() * Vector4(p, 1));
}
// Only rotates: unlike TransformPoint, neither position nor scale affects the result, so lengths
// are kept.
Vector3 Transform::TransformDirection(const Vector3& d) const { return rotation() * d; }
Vector3 Transform::InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }

void Transform::Translate(const Vector3& delta, Space relativeTo) {
  SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
  Quaternion r = Rotation::Euler(eulerDegrees);
  // Multiplying on the right turns about the transform's own axes, on the left about the world's.
  if (relativeTo == Space::Self)
    SetLocalRotation(localRotation_ * r);
  else
    SetRotation(r * rotation());
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
  Vector3 dir = worldPoint - position();
  // A target at the transform's own position gives no direction, so the rotation stays as it is.
  if (glm::length(dir) < 1e-9f) return;
  SetRotation(Rotation::LookRotation(dir, worldUp));
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
  ++hierarchyClock;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  // IsChildOf also walks through grandparents, so a transform can't be put below its own
  // descendant; such a loop would make every walk up the parents endless.
  if (newParent == parent_ || newParent == this || (newParent && newParent->IsChildOf(this))) return;
  // Read before detaching, because all three are derived through the old parent.
  Vector3 worldPos = position();
  Quaternion worldRot = rotation();
  Vector3 worldScale = lossyScale();
  DetachFromParent();
  parent_ = newParent;
  ++hierarchyClock;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3(1);
    // An axis the parent scales to zero would divide by zero, so it counts as 1. Otherwise world
    // scale 6 under parent scale 2 becomes local 3.
    for (int i = 0; i < 3; ++i) parentScale[i] = parentScale[i] == 0.0f ? 1.0f : parentScale[i];
    localScale_ = worldScale / parentScale;
    worldDirty_ = true;
    SetPosition(worldPos);
    SetRotation(worldRot);
  } else {
    MarkChanged();
  }
}

Transform* Transform::Find(const std::string& path) const {
  size_t slash = path.find('/');
  std::string head = path.substr(0, slash);
  for (Transform* c : children_) {
    // Destroyed objects can still be in the child list, so they are passed over.
    if (c->gameObject()->isDestroyed() || c->name() != head) continue;
    if (slash == std::string::npos) return c;
    // Without a match below this child the search goes on, so for "a/b" a second child named "a"
    // is tried when the first has no "b".
    if (Transform* deeper = c->Find(path.substr(slash + 1))) return deeper;
  }
  return nullptr;
}

bool Transform::IsChildOf(const Transform* other) const {
  // Starts at this transform itself, so a transform counts as its own child.
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // Clamped after the removal, when size() is the last valid slot: among 3 siblings, index 5
  // becomes 2.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}
// Larger than any real child count; the clamp turns it into the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

}  // namespace engine
