#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Types.h"

namespace engine {

enum class Space { World, Self };
class Tween;
class TransformWatch;

// Position, rotation and scale of a game object relative to its parent, and the hierarchy.
// World values are derived lazily and cached until this transform or an ancestor changes.
class Transform : public Component {
 public:
  Transform() = default;
  ~Transform() override;
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  // Counts reparentings anywhere, so caches of what lies above a transform know when to look again.
  static inline uint64_t hierarchyClock = 0;
  const Vector3& localPosition() const { return localPosition_; }
  const Quaternion& localRotation() const { return localRotation_; }
  const Vector3& localScale() const { return localScale_; }
  Vector3 localEulerAngles() const;
  void SetLocalPosition(const Vector3& p);
  void SetLocalRotation(const Quaternion& q);
  void SetLocalScale(const Vector3& s);
  void SetLocalEulerAngles(const Vector3& degrees);

  Vector3 position() const;
  Quaternion rotation() const;
  Vector3 eulerAngles() const;
  Vector3 lossyScale() const;
  void SetPosition(const Vector3& p);
  void SetRotation(const Quaternion& q);
  void SetEulerAngles(const Vector3& degrees);
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

  Vector3 forward() const;
  Vector3 right() const;
  Vector3 up() const;

  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const;
  Vector3 InverseTransformDirection(const Vector3& d) const;
  const Matrix4x4& localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const;

  void Translate(const Vector3& delta, Space relativeTo = Space::Self);
  void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
  void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3(0, 1, 0));

  Transform* parent() const { return parent_; }
  Transform* root();
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const { return children_.at(static_cast<size_t>(index)); }
  // Direct child by name, or a path "a/b/c" below this transform.
  Transform* Find(const std::string& path) const;
  bool IsChildOf(const Transform* other) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();

  // Differs from a stamp taken right after reading the world placement (position(), the matrix)
  // once that placement may have changed; lets systems skip idle objects.
  uint64_t changeStamp() const { return changeStamp_; }

  // Tweens (engine/tween/TransformTweens.cpp): each starts from the value at the moment it starts and
  // returns the tween for chaining settings; they die with this transform.
  Tween& DOMove(const Vector3& endValue, float duration);
  Tween& DOMoveX(float endValue, float duration);
  Tween& DOMoveY(float endValue, float duration);
  Tween& DOMoveZ(float endValue, float duration);
  Tween& DOLocalMove(const Vector3& endValue, float duration);
  Tween& DOLocalMoveX(float endValue, float duration);
  Tween& DOLocalMoveY(float endValue, float duration);
  Tween& DOLocalMoveZ(float endValue, float duration);
  // Euler angles in degrees; each angle turns the shorter way round to its end angle.
  Tween& DORotate(const Vector3& endValue, float duration);
  Tween& DOLocalRotate(const Vector3& endValue, float duration);
  Tween& DOScale(const Vector3& endValue, float duration);
  Tween& DOScale(float endValue, float duration);
  // Random local rotation (degrees per axis) or local position offsets, `vibrato` shakes per second,
  // ending exactly where they started.
  Tween& DOShakeRotation(float duration, const Vector3& strength, int vibrato = 10, float randomness = 90,
                         bool fadeOut = true);
  Tween& DOShakeRotation(float duration, float strength = 90, int vibrato = 10, float randomness = 90,
                         bool fadeOut = true);
  Tween& DOShakePosition(float duration, const Vector3& strength, int vibrato = 10, float randomness = 90,
                         bool fadeOut = true);
  Tween& DOShakePosition(float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                         bool fadeOut = true);
  // World position to `endValue` in `numJumps` hops of height `jumpPower`.
  Tween& DOJump(const Vector3& endValue, float jumpPower, int numJumps, float duration);

 private:
  friend class GameObject;
  friend class World;
  friend class TransformWatch;
  void MarkChanged();
  void DetachFromParent();

  Vector3 localPosition_{0, 0, 0};
  Quaternion localRotation_{1, 0, 0, 0};
  Vector3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable Matrix4x4 world_{1.0f};
  mutable bool worldDirty_ = true;
  uint64_t changeStamp_ = 0;
  TransformWatch* watches_ = nullptr;  // told whenever changeStamp_ moves
};

}  // namespace engine
