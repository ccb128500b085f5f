#include "engine/render/gl/MeshBatcher.h"

#include <GLES3/gl3.h>

#include "engine/render/gl/FrameStats.h"
#include "engine/render/gl/GpuMeshCache.h"
#include "engine/render/gl/GpuTextureCache.h"
#include "engine/render/gl/MeshShader.h"

namespace engine {

MeshBatcher::MeshBatcher(FrameStats& stats) : stats_(stats) {
  glGenVertexArrays(1, &vertexArray_);
  glBindVertexArray(vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  GpuMeshCache::DescribeVertices();
  glBindVertexArray(0);
}

MeshBatcher::~MeshBatcher() {
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteBuffers(1, &indexBuffer_);
  glDeleteVertexArrays(1, &vertexArray_);
}

bool MeshBatcher::Batchable(const Mesh& mesh, const Material* material) {
  return mesh.vertices.size() <= kMaxVerticesPerMesh && !mesh.doubleSided &&
         !(material && material->shader == "Rainbow");
}

void MeshBatcher::Add(const Mesh& mesh, const Matrix4x4& model, const Material* material) {
  auto [it, added] = groups_.try_emplace(material);
  if (added || it->second.vertices.empty()) order_.push_back(material);
  Group& g = it->second;
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
  const bool mirrored = glm::determinant(glm::mat3(model)) < 0;
  const uint32_t base = static_cast<uint32_t>(g.vertices.size() / 8);
  const size_t n = mesh.vertices.size();
  // Written in place: this runs for every vertex of every small mesh, every frame.
  const glm::mat3 linear(model);
  const Vector3 offset(model[3]);
  const size_t start = g.vertices.size();
  g.vertices.resize(start + n * 8);
  float* out = g.vertices.data() + start;
  for (size_t i = 0; i < n; ++i, out += 8) {
    const Vector3 p = linear * mesh.vertices[i] + offset;
    const Vector3 nrm = normalMatrix * (i < mesh.normals.size() ? mesh.normals[i] : Vector3(0, 1, 0));
    const Vector2 uv = i < mesh.uv.size() ? mesh.uv[i] : Vector2(0, 0);
    out[0] = p.x, out[1] = p.y, out[2] = p.z, out[3] = nrm.x, out[4] = nrm.y, out[5] = nrm.z;
    out[6] = uv.x, out[7] = uv.y;
  }
  // The batch is drawn with back faces culled: a mirroring transform must not turn it inside out.
  const size_t first = g.indices.size(), count = mesh.indices.size() / 3 * 3;
  g.indices.resize(first + count);
  uint32_t* to = g.indices.data() + first;
  for (size_t i = 0; i < count; i += 3) {
    to[i] = base + mesh.indices[i];
    to[i + 1] = base + mesh.indices[i + (mirrored ? 2 : 1)];
    to[i + 2] = base + mesh.indices[i + (mirrored ? 1 : 2)];
  }
}

void MeshBatcher::Flush(MeshShader& shader, GpuTextureCache& textures) {
  if (order_.empty()) return;
  shader.SetObject(Matrix4x4(1.0f));
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  for (const Material* material : order_) {
    Group& g = groups_[material];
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
