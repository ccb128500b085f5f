/*
 * Manages the first material slot, which holds a shared material until material() swaps in a clone
 * owned by this renderer.
 */
#include "engine/core/Renderer.h"

namespace engine {

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
  if (sharedMaterials.empty())
    sharedMaterials.push_back(std::move(m));
  else
    sharedMaterials[0] = std::move(m);
  // The slot holds a shared material again, so the next material() call must clone it.
  instanced_ = false;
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
