/*
 * Sizes a Bullet sphere from a settable radius, with a floor of kMinHalfExtent.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletBridge.h"

namespace engine {

void SphereCollider::SetRadius(float value) {
  radius_ = value;
  MarkShapeDirty();
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const Vector3& scale) const {
  // Radius -0.5 at scale (1, 3, 2) gives 1.5.
  float r = std::fabs(radius_) * std::max({scale.x, scale.y, scale.z});
  return std::make_unique<btSphereShape>(std::max(r, kMinHalfExtent));
}

}  // namespace engine
