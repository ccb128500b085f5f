#pragma once
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/physics/Collider.h"

namespace engine {

// A mesh collider approximated by the box around the mesh: no triangle-exact collision. The game's
// mesh colliders (gate leaves, track pieces) are near-boxes, and as triggers only their extent counts.
// Without a mesh set it takes the mesh of a Renderer on its object when it wakes; with none at all
// it shrinks to a 1 mm box at `center` and so touches nothing in practice.
class MeshCollider : public Collider {
 public:
  const std::shared_ptr<Mesh>& sharedMesh() const { return sharedMesh_; }
  void SetSharedMesh(std::shared_ptr<Mesh> mesh);

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const override;
  Vector3 LocalCenter() const override;
  void EngineAwake() override;

 private:
  std::shared_ptr<Mesh> sharedMesh_;
};

}  // namespace engine
