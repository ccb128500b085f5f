/*
 * Turns the size into a Bullet box: absolute size times scale, halved because Bullet takes half
 * extents.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/BulletBridge.h"

namespace engine {

void BoxCollider::SetSize(const Vector3& value) {
  size_ = value;
  MarkShapeDirty();
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const Vector3& scale) const {
  return MakeBoxShape(glm::abs(size_) * scale * 0.5f);
}

}  // namespace engine
