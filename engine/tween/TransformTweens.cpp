// The Transform shortcuts. Each lambda captures the transform (and an axis) only, which std::function
// stores without allocating; the tween's target check keeps them from running once it is destroyed.
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {

Vector4 Pack(const Vector3& v) { return Vector4(v, 0); }
Vector4 Pack(const Quaternion& q) { return Vector4(q.x, q.y, q.z, q.w); }
Quaternion UnpackRotation(const Vector4& v) { return Quaternion(v.w, v.x, v.y, v.z); }

Vector4 OffsetPosition(const Vector4& start, const Vector3& offset) { return start + Vector4(offset, 0); }
Vector4 OffsetRotation(const Vector4& start, const Vector3& offsetDegrees) {
  return Pack(UnpackRotation(start) * Rotation::Euler(offsetDegrees));
}

Tween& MoveAxis(Transform* t, int axis, float endValue, float duration) {
  return TweenManager::Current().To(
      t, [t, axis] { return Vector4(t->position()[axis], 0, 0, 0); },
      [t, axis](const Vector4& v) {
        Vector3 p = t->position();
        p[axis] = v.x;
        t->SetPosition(p);
      },
      Vector4(endValue, 0, 0, 0), duration);
}

Tween& LocalMoveAxis(Transform* t, int axis, float endValue, float duration) {
  return TweenManager::Current().To(
      t, [t, axis] { return Vector4(t->localPosition()[axis], 0, 0, 0); },
      [t, axis](const Vector4& v) {
        Vector3 p = t->localPosition();
        p[axis] = v.x;
        t->SetLocalPosition(p);
      },
      Vector4(endValue, 0, 0, 0), duration);
}

}  // namespace

Tween& Transform::DOMove(const Vector3& endValue, float duration) {
  return TweenManager::Current().To(
      this, [this] { return Pack(position()); }, [this](const Vector4& v) { SetPosition(Vector3(v)); },
      Pack(endValue), duration);
}
Tween& Transform::DOMoveX(float endValue, float duration) { return MoveAxis(this, 0, endValue, duration); }
Tween& Transform::DOMoveY(float endValue, float duration) { return MoveAxis(this, 1, endValue, duration); }
Tween& Transform::DOMoveZ(float endValue, float duration) { return MoveAxis(this, 2, endValue, duration); }

Tween& Transform::DOLocalMove(const Vector3& endValue, float duration) {
  return TweenManager::Current().To(
      this, [this] { return Pack(localPosition()); },
      [this](const Vector4& v) { SetLocalPosition(Vector3(v)); }, Pack(endValue), duration);
}
Tween& Transform::DOLocalMoveX(float endValue, float duration) {
  return LocalMoveAxis(this, 0, endValue, duration);
}
Tween& Transform::DOLocalMoveY(float endValue, float duration) {
  return LocalMoveAxis(this, 1, endValue, duration);
}
Tween& Transform::DOLocalMoveZ(float endValue, float duration) {
  return LocalMoveAxis(this, 2, endValue, duration);
}

// Euler angles, not quaternions, are interpolated: from the angles the transform reports (0..360) to
// the end angles, each the shorter way round. That is the library's fast mode; it turns incremental
// loops (each adds the same turn) and yoyo swings into plain angle arithmetic.
Tween& Transform::DORotate(const Vector3& endValue, float duration) {
  return TweenManager::Current().ToAngles(
      this, [this] { return Pack(eulerAngles()); },
      [this](const Vector4& v) { SetRotation(Rotation::Euler(Vector3(v))); }, endValue, duration);
}
Tween& Transform::DOLocalRotate(const Vector3& endValue, float duration) {
  return TweenManager::Current().ToAngles(
      this, [this] { return Pack(localEulerAngles()); },
      [this](const Vector4& v) { SetLocalRotation(Rotation::Euler(Vector3(v))); }, endValue, duration);
}

Tween& Transform::DOScale(const Vector3& endValue, float duration) {
  return TweenManager::Current().To(
      this, [this] { return Pack(localScale()); }, [this](const Vector4& v) { SetLocalScale(Vector3(v)); },
      Pack(endValue), duration);
}
Tween& Transform::DOScale(float endValue, float duration) { return DOScale(Vector3(endValue), duration); }

// Rotation offsets turn the start rotation about the object's own axes; the start rotation is kept
// as a quaternion so the shake ends on it exactly.
Tween& Transform::DOShakeRotation(float duration, const Vector3& strength, int vibrato, float randomness,
                                  bool fadeOut) {
  return TweenManager::Current().Shake(
      this, [this] { return Pack(localRotation()); },
      [this](const Vector4& v) { SetLocalRotation(UnpackRotation(v)); }, OffsetRotation, duration, strength,
      vibrato, randomness, fadeOut);
}
Tween& Transform::DOShakeRotation(float duration, float strength, int vibrato, float randomness,
                                  bool fadeOut) {
  return DOShakeRotation(duration, Vector3(strength), vibrato, randomness, fadeOut);
}

Tween& Transform::DOShakePosition(float duration, const Vector3& strength, int vibrato, float randomness,
                                  bool fadeOut) {
  return TweenManager::Current().Shake(
      this, [this] { return Pack(localPosition()); },
      [this](const Vector4& v) { SetLocalPosition(Vector3(v)); }, OffsetPosition, duration, strength, vibrato,
      randomness, fadeOut);
}
Tween& Transform::DOShakePosition(float duration, float strength, int vibrato, float randomness,
                                  bool fadeOut) {
  return DOShakePosition(duration, Vector3(strength), vibrato, randomness, fadeOut);
}

Tween& Transform::DOJump(const Vector3& endValue, float jumpPower, int numJumps, float duration) {
  return TweenManager::Current().Jump(
      this, [this] { return Pack(position()); }, [this](const Vector4& v) { SetPosition(Vector3(v)); },
      endValue, jumpPower, numJumps, duration);
}

}  // namespace engine
