#pragma once
// Conversions between our GLM types and Bullet's, and the shape helpers the colliders share.
// Included by physics sources only, so game code never sees Bullet.
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <memory>

#include "engine/math/Types.h"

namespace engine {

inline btVector3 ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline btQuaternion ToBt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline btTransform ToBt(const Vector3& position, const Quaternion& rotation) {
  return btTransform(ToBt(rotation), ToBt(position));
}
inline Vector3 FromBt(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }

// Shapes thinner than this would make GJK degenerate; a flat plate becomes a 1 mm slab.
inline constexpr float kMinHalfExtent = 0.0005f;

// Bullet rounds box corners by the margin; a small box gets a small margin so it keeps its size.
inline std::unique_ptr<btCollisionShape> MakeBoxShape(const Vector3& halfExtents) {
  btVector3 half(std::max(halfExtents.x, kMinHalfExtent), std::max(halfExtents.y, kMinHalfExtent),
                 std::max(halfExtents.z, kMinHalfExtent));
  auto box = std::make_unique<btBoxShape>(half);
  box->setMargin(std::min(btScalar(0.04), half[half.minAxis()]));
  return box;
}

}  // namespace engine
