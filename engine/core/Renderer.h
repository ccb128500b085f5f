#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/DrawList.h"
#include "engine/core/Material.h"
#include "engine/core/Mesh.h"

namespace engine {

// Draws a mesh with its materials. `material()` gives this renderer its own copy on first use, as
// the phone engine does, so tinting one partner never tints the others; `sharedMaterial` does not.
class Renderer : public Component {
 public:
  std::shared_ptr<Mesh> mesh;
  std::vector<std::shared_ptr<Material>> sharedMaterials;
  bool castShadows = true;
  // Level of detail: a coarser stand-in drawn while the mesh's bounds cover fewer than
  // `farBelowPixels` pixels on screen (far partners in a crowd); an empty one leaves the part out
  // there. Without a far mesh, `mesh` is always drawn.
  std::shared_ptr<Mesh> farMesh;
  float farBelowPixels = 0;

  std::shared_ptr<Material> sharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials[0]; }
  void SetSharedMaterial(std::shared_ptr<Material> m);
  std::shared_ptr<Material> material();
  void SetMaterial(std::shared_ptr<Material> m) { SetSharedMaterial(std::move(m)); }

 protected:
  void EngineBecameLive() override { DrawList::Join(this, DrawList::Kind::Mesh, drawSlot_); }
  void EngineBecameDormant() override { DrawList::Leave(drawSlot_); }

 private:
  bool instanced_ = false;
  int drawSlot_ = -1;
};

}  // namespace engine
