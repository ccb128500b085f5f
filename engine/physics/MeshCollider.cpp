/*
 * Gives a mesh's bounding box to the physics as a box shape.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/render/Renderer.h"
#include "engine/physics/BulletBridge.h"

namespace engine {

void MeshCollider::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
  sharedMesh_ = std::move(mesh);
  MarkShapeDirty();
}

void MeshCollider::EngineAwake() {
  // A mesh set before waking wins over the renderer's.
  if (sharedMesh_) return;
  if (auto* renderer = GetComponent<Renderer>()) SetSharedMesh(renderer->mesh);
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(const Vector3& scale) const {
  Vector3 half = sharedMesh_ ? (sharedMesh_->boundsMax - sharedMesh_->boundsMin) * 0.5f : Vector3(0);
  return MakeBoxShape(glm::abs(half) * scale);
}

Vector3 MeshCollider::LocalCenter() const {
  // The shape is built around the origin, so an off-centre mesh needs its box's midpoint added:
  // bounds 0 to 2 shift it by 1.
  return sharedMesh_ ? center() + (sharedMesh_->boundsMin + sharedMesh_->boundsMax) * 0.5f : center();
}

}  // namespace engine
