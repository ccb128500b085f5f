/*
 * Keeps generated meshes for reuse, so that equal keys share one mesh.
 */
#include "game/content/MeshCache.h"

#include <cstdio>
#include <map>

namespace {
std::map<std::string, std::shared_ptr<engine::Mesh>>& Meshes() {
  static std::map<std::string, std::shared_ptr<engine::Mesh>> meshes;
  return meshes;
}
}  // namespace

// A hit ignores `make`, so the key must name everything that shapes the mesh.
std::shared_ptr<engine::Mesh> MeshCache::Get(const std::string& key,
                                             const std::function<engine::Mesh()>& make) {
  auto& meshes = Meshes();
  if (auto it = meshes.find(key); it != meshes.end()) return it->second;
  auto mesh = std::make_shared<engine::Mesh>(make());
  if (mesh->name.empty()) mesh->name = key;
  meshes.emplace(key, mesh);
  return mesh;
}

std::string MeshCache::Key(const std::string& name, std::initializer_list<float> sizes) {
  std::string key = name;
  for (float s : sizes) {
    char buf[24];
    // Six significant digits: "Slab" with 15 and 0.5 gives "Slab:15:0.5", and sizes differing
    // beyond that share a key.
    std::snprintf(buf, sizeof buf, ":%g", static_cast<double>(s));
    key += buf;
  }
  return key;
}

size_t MeshCache::size() { return Meshes().size(); }
void MeshCache::Clear() { Meshes().clear(); }
