#pragma once
#include <cstddef>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/math/Types.h"

namespace engine {

// A mesh as it sits on the GPU: interleaved position, normal and uv, and 32-bit indices.
struct GpuMesh {
  unsigned vertexArray = 0;
  unsigned vertexBuffer = 0;
  unsigned indexBuffer = 0;
  int indexCount = 0;
  Vector3 boundsMin{0, 0, 0};
  Vector3 boundsMax{0, 0, 0};
};

// Uploads each mesh once and keeps it while the mesh lives. A mesh is known by its identity; one whose
// vertex or index arrays were replaced or resized since (a mesh has no version number) is uploaded again.
// The mesh remembers its place here (`Mesh::gpuSlot`), so the thousands of lookups of a frame are an
// index each; a mesh another cache has claimed is found through the map instead.
class GpuMeshCache {
 public:
  GpuMeshCache() = default;
  ~GpuMeshCache();
  GpuMeshCache(const GpuMeshCache&) = delete;
  GpuMeshCache& operator=(const GpuMeshCache&) = delete;

  // Null for an empty mesh. The pointer stays valid until the next Collect.
  const GpuMesh* Get(const std::shared_ptr<Mesh>& mesh);
  // Frees the GPU copies of meshes that no longer exist.
  void Collect();
  // The vertex layout every mesh draw uses (position, normal, uv: eight floats), for the vertex
  // array and buffer bound now. The batcher's buffers share it.
  static void DescribeVertices();

  size_t size() const { return places_.size(); }
  size_t uploads() const { return uploads_; }

 private:
  struct Entry {
    const Mesh* key = nullptr;  // null while the place is free
    std::weak_ptr<Mesh> mesh;
    const void* vertexData = nullptr;
    size_t vertexCount = 0;
    size_t indexCount = 0;
    GpuMesh gpu;
  };
  static void Upload(const Mesh& mesh, GpuMesh& gpu);
  static void Free(GpuMesh& gpu);

  Entry& Find(const std::shared_ptr<Mesh>& mesh);

  std::deque<Entry> entries_;  // a deque: what Get returned stays put while others are added
  std::vector<int> free_;
  std::unordered_map<const Mesh*, int> places_;  // every listed mesh's place in entries_
  size_t uploads_ = 0;
};

}  // namespace engine
