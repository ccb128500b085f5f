/*
 * Stores the capsule's measurements and turns them into the Bullet shape for its axis, each setter
 * marking the old shape stale.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletBridge.h"

namespace engine {

void CapsuleCollider::SetRadius(float value) {
  radius_ = value;
  MarkShapeDirty();
}

void CapsuleCollider::SetHeight(float value) {
  height_ = value;
  MarkShapeDirty();
}

void CapsuleCollider::SetDirection(int axis) {
  // BuildShape uses this as an index into the scale, so it must stay within 0 to 2.
  direction_ = std::clamp(axis, 0, 2);
  MarkShapeDirty();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const Vector3& scale) const {
  const int a = direction_;
  // For direction 1, radius 0.5, height 2 and scale (1, 2, 3): across is 3, r 1.5, h 4 and the
  // straight part 1.
  const float across = std::max(scale[(a + 1) % 3], scale[(a + 2) % 3]);
  const float r = std::max(std::fabs(radius_) * across, kMinHalfExtent);
  const float h = std::max(std::fabs(height_) * scale[a], 2.0f * r);
  const float cylinder = h - 2.0f * r;  // Bullet measures the straight part only
  if (a == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
  if (a == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
  return std::make_unique<btCapsuleShape>(r, cylinder);
}

}  // namespace engine
