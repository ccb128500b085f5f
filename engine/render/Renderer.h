#pragma once
// engine/render: the rendering components and their data: cameras, meshes, materials, renderers,
// render settings, render textures and the list of what is drawn. No GL here; the drawing is in gl/.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

// Draws a mesh with its materials. `material()` gives this renderer its own copy on first use, as
// the phone engine does, so tinting one partner never tints the others; `sharedMaterial` does not.
class Renderer : public Component {
 public:
  std::shared_ptr<Mesh> mesh;
  std::vector<std::shared_ptr<Material>> sharedMaterials;
  bool castShadows = true;
  // Levels of detail: coarser stand-ins for far partners in a crowd, each drawn while the mesh's
  // bounds cover fewer than its `belowPixels` on screen (the smallest such level wins); an empty
  // mesh leaves the part out there. Without any, `mesh` is always drawn.
  struct Lod {
    std::shared_ptr<Mesh> mesh;
    float belowPixels;
  };
  const std::vector<Lod>& lods() const { return lods_; }
  void AddLod(std::shared_ptr<Mesh> lodMesh, float belowPixels);
  // The mesh to draw at a size of `pixels` across.
  const std::shared_ptr<Mesh>& MeshAt(float pixels) const;

  std::shared_ptr<Material> sharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials[0]; }
  void SetSharedMaterial(std::shared_ptr<Material> m);
  std::shared_ptr<Material> material();
  // Makes, ahead of need, the copy `material()` will use once `source` is this renderer's shared
  // material, so a later switch to it allocates nothing (the hero's colours, made at level load).
  void PrepareCopyOf(const std::shared_ptr<Material>& source);
  void SetMaterial(std::shared_ptr<Material> m) { SetSharedMaterial(std::move(m)); }

  // This renderer's place among the blob-shadow casters (ShadowGround), -1 when it is none.
  int shadowSlot() const { return shadowSlot_; }

 protected:
  void EngineBecameLive() override { DrawList::Join(this, DrawList::Kind::Mesh, drawSlot_); }
  void EngineBecameDormant() override { DrawList::Leave(drawSlot_); }
  int shadowSlot_ = -1;

 private:
  // The copies `material()` made, one per shared material given, kept so a renderer that goes back
  // and forth between a few materials (the hero changing colour, a flash and back) reuses them. A
  // copy is reused only when nothing outside this list still holds it.
  struct Copy {
    std::weak_ptr<Material> source;
    std::shared_ptr<Material> copy;
  };
  static constexpr size_t kKeptCopies = 8;
  std::shared_ptr<Material> CopyOf(const std::shared_ptr<Material>& source);
  std::vector<Lod> lods_;  // finest first: thresholds fall along the list
  std::vector<Copy> copies_;
  bool instanced_ = false;
  int drawSlot_ = -1;
};

}  // namespace engine
