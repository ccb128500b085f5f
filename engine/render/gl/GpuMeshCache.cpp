#include "engine/render/gl/GpuMeshCache.h"

#include <GLES3/gl3.h>

#include <vector>

namespace engine {

GpuMeshCache::~GpuMeshCache() {
  for (Entry& entry : entries_) {
    Free(entry.gpu);
    // A mesh that outlives this cache must not point into it.
    if (std::shared_ptr<Mesh> mesh = entry.mesh.lock(); mesh && mesh->gpuSlot.owner == this) mesh->gpuSlot = GpuSlot();
  }
}

GpuMeshCache::Entry& GpuMeshCache::Find(const std::shared_ptr<Mesh>& mesh) {
  GpuSlot& slot = mesh->gpuSlot;
  // The slot was written for this very object (a copy starts without one), and a live mesh's entry
  // is never given away, so a matching key is this mesh's entry.
  if (slot.owner == this && static_cast<Entry*>(slot.entry)->key == mesh.get()) return *static_cast<Entry*>(slot.entry);
  auto [at, added] = places_.try_emplace(mesh.get(), -1);
  if (added) {
    if (free_.empty()) {
      at->second = static_cast<int>(entries_.size());
      entries_.emplace_back();
    } else {
      at->second = free_.back();
      free_.pop_back();
    }
    entries_[static_cast<size_t>(at->second)].key = mesh.get();
  }
  Entry& e = entries_[static_cast<size_t>(at->second)];
  if (!slot.owner || slot.owner == this) {
    slot.owner = this;
    slot.entry = &e;
  }
  return e;
}

const GpuMesh* GpuMeshCache::Get(const std::shared_ptr<Mesh>& mesh) {
  if (!mesh || mesh->vertices.empty() || mesh->indices.empty()) return nullptr;
  Entry& e = Find(mesh);
  // The weak pointer is asked only when the arrays look unchanged: a dead mesh's entry at a new
  // mesh's address must not be taken for it.
  const bool same = e.vertexData == mesh->vertices.data() && e.vertexCount == mesh->vertices.size() &&
                    e.indexCount == mesh->indices.size() && !e.mesh.owner_before(mesh) &&
                    !mesh.owner_before(e.mesh);
  if (!same) {
    // A new mesh at an old mesh's address, or the arrays changed: upload afresh.
    Free(e.gpu);
    e.mesh = mesh;
    e.vertexData = mesh->vertices.data();
    e.vertexCount = mesh->vertices.size();
    e.indexCount = mesh->indices.size();
    Upload(*mesh, e.gpu);
    ++uploads_;
  }
  return &e.gpu;
}

void GpuMeshCache::Collect() {
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    if (!e.key || !e.mesh.expired()) continue;
    Free(e.gpu);
    places_.erase(e.key);
    e = Entry{};
    free_.push_back(static_cast<int>(i));
  }
}

void GpuMeshCache::Upload(const Mesh& mesh, GpuMesh& gpu) {
  const size_t n = mesh.vertices.size();
  std::vector<float> data;
  data.reserve(n * 8);
  Vector3 lo = mesh.vertices[0], hi = mesh.vertices[0];
  for (size_t i = 0; i < n; ++i) {
    const Vector3& p = mesh.vertices[i];
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
    Vector3 normal = i < mesh.normals.size() ? mesh.normals[i] : Vector3(0, 1, 0);
    Vector2 uv = i < mesh.uv.size() ? mesh.uv[i] : Vector2(0, 0);
    data.insert(data.end(), {p.x, p.y, p.z, normal.x, normal.y, normal.z, uv.x, uv.y});
  }
  gpu.boundsMin = lo;
  gpu.boundsMax = hi;
  gpu.indexCount = static_cast<int>(mesh.indices.size());

  glGenVertexArrays(1, &gpu.vertexArray);
  glBindVertexArray(gpu.vertexArray);
  glGenBuffers(1, &gpu.vertexBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &gpu.indexBuffer);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);
  DescribeVertices();
  glBindVertexArray(0);
}

void GpuMeshCache::DescribeVertices() {
  const GLsizei stride = 8 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(6 * sizeof(float)));
}

void GpuMeshCache::Free(GpuMesh& gpu) {
  if (gpu.vertexArray) glDeleteVertexArrays(1, &gpu.vertexArray);
  if (gpu.vertexBuffer) glDeleteBuffers(1, &gpu.vertexBuffer);
  if (gpu.indexBuffer) glDeleteBuffers(1, &gpu.indexBuffer);
  gpu = GpuMesh{};
}

}  // namespace engine
