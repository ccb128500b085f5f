/*
 * Merges meshes that share a material into one draw call by moving their vertices to world space
 * on the CPU. Add appends to a group per material pointer, and Flush uploads, draws and empties
 * the groups one after another through a single pair of buffers. Materials are drawn in the order
 * they were first added since the last Flush, and must stay alive until then. The shader's
 * BeginCamera has to run before Flush.
 */
#include "engine/render/MeshBatcher.h"

#include <GLES3/gl3.h>

#include "engine/render/FrameStats.h"
#include "engine/render/GpuTextureCache.h"
#include "engine/render/MeshShader.h"

namespace engine {

MeshBatcher::MeshBatcher(FrameStats& stats) : stats_(stats) {
  glGenVertexArrays(1, &vertexArray_);
  glBindVertexArray(vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  // This binding is recorded in the vertex array, so it is made while that array is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  // Eight floats per vertex: position at 0, normal at 3, uv at 6, for the mesh shader's locations
  // 0, 1 and 2.
  const GLsizei stride = 8 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(6 * sizeof(float)));
  glBindVertexArray(0);
}

MeshBatcher::~MeshBatcher() {
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteBuffers(1, &indexBuffer_);
  glDeleteVertexArrays(1, &vertexArray_);
}

bool MeshBatcher::Batchable(const Mesh& mesh, const Material* material) {
  // Rainbow bands follow the object-space position, which is lost once vertices are in world
  // space.
  return mesh.vertices.size() <= kMaxVerticesPerMesh && !(material && material->shader == "Rainbow");
}

void MeshBatcher::Add(const Mesh& mesh, const Matrix4x4& model, const Material* material) {
  auto [it, added] = groups_.try_emplace(material);
  // Groups outlive a Flush with their vertices cleared, so an empty one also means its material is
  // not queued yet.
  if (added || it->second.vertices.empty()) order_.push_back(material);
  Group& g = it->second;
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
  // Indices are shifted past the vertices already there: with 32 floats in the group the base is
  // 4, and a mesh's index 2 becomes 6.
  const uint32_t base = static_cast<uint32_t>(g.vertices.size() / 8);
  const size_t n = mesh.vertices.size();
  g.vertices.reserve(g.vertices.size() + n * 8);
  for (size_t i = 0; i < n; ++i) {
    const Vector3 p = Vector3(model * Vector4(mesh.vertices[i], 1));
    const Vector3 nrm = normalMatrix * (i < mesh.normals.size() ? mesh.normals[i] : Vector3(0, 1, 0));
    const Vector2 uv = i < mesh.uv.size() ? mesh.uv[i] : Vector2(0, 0);
    g.vertices.insert(g.vertices.end(), {p.x, p.y, p.z, nrm.x, nrm.y, nrm.z, uv.x, uv.y});
  }
  g.indices.reserve(g.indices.size() + mesh.indices.size());
  for (uint32_t index : mesh.indices) g.indices.push_back(base + index);
}

void MeshBatcher::Flush(MeshShader& shader, GpuTextureCache& textures) {
  if (order_.empty()) return;
  // The vertices are already in world space, so the model matrix is the identity.
  shader.SetObject(Matrix4x4(1.0f));
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  for (const Material* material : order_) {
    Group& g = groups_[material];
    // A material first added with a vertexless mesh is queued twice; its second turn finds the
    // group already drawn and emptied.
    if (g.indices.empty()) continue;
    shader.SetMaterial(material, textures);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.vertices.size() * sizeof(float)), g.vertices.data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.indices.size() * sizeof(uint32_t)),
                 g.indices.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(g.indices.size()), GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
    g.vertices.clear();  // keeps its memory for the next frame
    g.indices.clear();
  }
  glBindVertexArray(0);
  order_.clear();
  // Materials of unloaded scenes must not linger as keys.
  if (groups_.size() > 512) groups_.clear();
}

}  // namespace engine
