/*
 * Gives a renderer a private copy of its first material on demand, and picks the mesh that suits a
 * size on screen. material() switches to a copy through CopyOf, SetSharedMaterial ends that state,
 * and PrepareCopyOf fills the same list of copies beforehand.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

namespace engine {

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
  // A private copy marked as tweened leaves the list before its place is overwritten, so returning
  // to its source later yields another copy.
  if (instanced_ && !sharedMaterials.empty() && sharedMaterials[0] && sharedMaterials[0]->tweened()) {
    const Material* leaving = sharedMaterials[0].get();
    std::erase_if(copies_, [leaving](const Copy& kept) { return kept.copy.get() == leaving; });
  }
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
  // With thresholds 100 and 40, 70 pixels choose the first level and 30 the second; exactly 100
  // still draws the full mesh.
  for (const Lod& lod : lods_) {
    if (pixels >= lod.belowPixels) break;
    chosen = &lod.mesh;
  }
  return *chosen;
}

std::shared_ptr<Material> Renderer::material() {
  if (sharedMaterials.empty()) sharedMaterials.push_back(std::make_shared<Material>());
  if (!instanced_) {
    sharedMaterials[0] = CopyOf(sharedMaterials[0]);
    instanced_ = true;
  }
  return sharedMaterials[0];
}

void Renderer::PrepareCopyOf(const std::shared_ptr<Material>& source) {
  if (!source) return;
  for (const Copy& kept : copies_)
    if (kept.source.lock() == source) return;
  if (copies_.size() < kKeptCopies) copies_.push_back({source, source->Clone()});
}

std::shared_ptr<Material> Renderer::CopyOf(const std::shared_ptr<Material>& source) {
  Copy* spare = nullptr;
  for (Copy& kept : copies_) {
    // A count of one means the list is the sole owner.
    const bool unused = kept.copy.use_count() == 1;
    if (unused && kept.source.lock() == source) {
      kept.copy->CopyFrom(*source);  // what a fresh copy would be: the source's properties now
      return kept.copy;
    }
    // Only a place whose source is gone is recycled.
    if (unused && !spare && kept.source.expired()) spare = &kept;
  }
  std::shared_ptr<Material> copy = source->Clone();
  if (spare)
    *spare = {source, copy};
  else if (copies_.size() < kKeptCopies)
    copies_.push_back({source, copy});
  // With the list full and no spare place, the copy is returned without being kept.
  return copy;
}

}  // namespace engine
