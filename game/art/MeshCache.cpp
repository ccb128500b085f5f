/*
 * Shares generated meshes by text key: Key joins a name and its sizes, and Get builds a mesh on
 * the first request and returns the same pointer afterwards.
 */
#include "game/art/MeshCache.h"

#include <charconv>
#include <map>

namespace {
std::map<std::string, std::shared_ptr<engine::Mesh>>& Meshes() {
  static std::map<std::string, std::shared_ptr<engine::Mesh>> meshes;
  return meshes;
}
}  // namespace

std::shared_ptr<engine::Mesh> MeshCache::Get(const std::string& key,
                                             const std::function<engine::Mesh()>& make) {
  auto& meshes = Meshes();
  if (auto it = meshes.find(key); it != meshes.end()) return it->second;
  // Stored only after make returns, so a throwing make leaves no entry behind.
  auto mesh = std::make_shared<engine::Mesh>(make());
  if (mesh->name.empty()) mesh->name = key;
  meshes.emplace(key, mesh);
  return mesh;
}

std::string MeshCache::Key(const std::string& name, std::initializer_list<float> sizes) {
  // Box with sizes 1 and 0.5 becomes Box:1:0.5.
  std::string key = name;
  for (float s : sizes) {
    // The shortest text that reads back as the same float: equal sizes share a mesh, others never do.
    char buf[32];
    buf[0] = ':';
    const auto end = std::to_chars(buf + 1, buf + sizeof buf, s).ptr;
    key.append(buf, end);
  }
  return key;
}

void MeshCache::ReleaseUnused() {
  // A count of one means the map is the only owner left.
  std::erase_if(Meshes(), [](const auto& entry) { return entry.second.use_count() == 1; });
}

size_t MeshCache::size() { return Meshes().size(); }
void MeshCache::Clear() { Meshes().clear(); }
