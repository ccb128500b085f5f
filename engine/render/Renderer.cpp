#include "engine/render/Renderer.h"

namespace engine {

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
  if (sharedMaterials.empty())
    sharedMaterials.push_back(std::move(m));
  else
    sharedMaterials[0] = std::move(m);
  instanced_ = false;
}

void Renderer::AddLod(std::shared_ptr<Mesh> lodMesh, float belowPixels) {
  auto at = lods_.begin();
  while (at != lods_.end() && at->belowPixels > belowPixels) ++at;
  lods_.insert(at, {std::move(lodMesh), belowPixels});
}

const std::shared_ptr<Mesh>& Renderer::MeshAt(float pixels) const {
  const std::shared_ptr<Mesh>* chosen = &mesh;
  for (const Lod& lod : lods_) {
    if (pixels >= lod.belowPixels) break;
    chosen = &lod.mesh;
  }
  return *chosen;
}

std::shared_ptr<Material> Renderer::material() {
  if (sharedMaterials.empty()) sharedMaterials.push_back(std::make_shared<Material>());
  if (!instanced_) {
    sharedMaterials[0] = sharedMaterials[0]->Clone();
    instanced_ = true;
  }
  return sharedMaterials[0];
}

}  // namespace engine
