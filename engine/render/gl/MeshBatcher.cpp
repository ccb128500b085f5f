#include "engine/render/gl/MeshBatcher.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gl/FrameStats.h"
#include "engine/render/gl/GpuMeshCache.h"
#include "engine/render/gl/GpuTextureCache.h"
#include "engine/render/gl/MeshShader.h"

namespace engine {

namespace {

constexpr size_t kInstanceFloats = 16 + 9;  // model matrix, normal matrix

// Grows a reused buffer to hold `n` elements; what it held is dropped.
template <class T>
T* Room(std::unique_ptr<T[]>& buffer, size_t& capacity, size_t n) {
  if (n > capacity) {
    capacity = std::max(n, capacity * 2);
    buffer.reset(new T[capacity]);
  }
  return buffer.get();
}

}  // namespace

MeshBatcher::MeshBatcher(FrameStats& stats) : stats_(stats) {
  glGenVertexArrays(1, &vertexArray_);
  glBindVertexArray(vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  GpuMeshCache::DescribeVertices();
  glBindVertexArray(0);
  glGenBuffers(1, &instanceBuffer_);
}

MeshBatcher::~MeshBatcher() {
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteBuffers(1, &indexBuffer_);
  glDeleteBuffers(1, &instanceBuffer_);
  glDeleteVertexArrays(1, &vertexArray_);
}

bool MeshBatcher::Batchable(const Mesh& mesh, const Material* material) {
  return mesh.vertices.size() <= kMaxVerticesPerMesh && !mesh.doubleSided &&
         !(material && material->shader == "Rainbow");
}

void MeshBatcher::Add(const Mesh& mesh, const GpuMesh& gpu, const Matrix4x4& model, const Material* material) {
  auto [it, added] = groups_.try_emplace(material);
  Group& g = it->second;
  if (added || g.parts.empty()) order_.push_back(material);
  g.parts.push_back({&mesh, &gpu, model, glm::determinant(glm::mat3(model)) < 0});
}

void MeshBatcher::MakePlan(const std::vector<Part>& parts, Plan& plan) {
  plan.instanced.clear();
  plan.runs.clear();
  plan.merged.clear();
  std::vector<size_t>& byMesh = plan.scratch;
  byMesh.resize(parts.size());
  for (size_t i = 0; i < parts.size(); ++i) byMesh[i] = i;
  // Parts of one mesh and winding side by side, each run in the order its parts came.
  std::stable_sort(byMesh.begin(), byMesh.end(), [&parts](size_t a, size_t b) {
    const Part &p = parts[a], &q = parts[b];
    return p.mesh != q.mesh ? std::less<const Mesh*>()(p.mesh, q.mesh) : p.mirrored < q.mirrored;
  });
  for (size_t start = 0; start < byMesh.size();) {
    const Part& head = parts[byMesh[start]];
    size_t end = start + 1;
    while (end < byMesh.size() && parts[byMesh[end]].mesh == head.mesh && parts[byMesh[end]].mirrored == head.mirrored)
      ++end;
    // A run keeps the place of its first part for now: `first` holds that part's index.
    if (end - start >= kInstancesAtLeast) plan.runs.push_back({start, end - start});
    start = end;
  }
  // Runs in the order their first parts came, so the picture does not depend on where meshes sit
  // in memory; the rest merged in the order they came.
  std::sort(plan.runs.begin(), plan.runs.end(),
            [&byMesh](const Run& a, const Run& b) { return byMesh[a.first] < byMesh[b.first]; });
  std::vector<char>& taken = plan.taken;
  taken.assign(parts.size(), 0);
  for (Run& run : plan.runs) {
    const size_t at = plan.instanced.size();
    for (size_t k = run.first; k < run.first + run.count; ++k) {
      plan.instanced.push_back(&parts[byMesh[k]]);
      taken[byMesh[k]] = 1;
    }
    run.first = at;
  }
  for (size_t i = 0; i < parts.size(); ++i)
    if (!taken[i]) plan.merged.push_back(&parts[i]);
}

void MeshBatcher::Flush(MeshShader& shader, GpuTextureCache& textures) {
  if (order_.empty()) return;
  // Plan every group and find its share of the frame's buffers.
  size_t instances = 0, vertices = 0, indices = 0;
  for (const Material* material : order_) {
    Group& g = groups_[material];
    MakePlan(g.parts, g.plan);
    g.instanceBase = instances;
    g.indexBase = indices;
    g.indexCount = 0;
    instances += g.plan.instanced.size();
    for (const Part* part : g.plan.merged) {
      vertices += part->mesh->vertices.size();
      g.indexCount += part->mesh->indices.size() / 3 * 3;
    }
    indices += g.indexCount;
  }
  // Fill them, then upload each once.
  if (instances > 0) {
    float* out = Room(instances_, instanceCapacity_, instances * kInstanceFloats);
    for (const Material* material : order_) {
      const Group& g = groups_[material];
      WriteInstances(g, out + g.instanceBase * kInstanceFloats);
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances * kInstanceFloats * sizeof(float)),
                 instances_.get(), GL_STREAM_DRAW);
  }
  if (indices > 0) {
    float* vertexOut = Room(vertices_, vertexCapacity_, vertices * 8);
    uint32_t* indexOut = Room(indices_, indexCapacity_, indices);
    uint32_t vertexBase = 0;
    for (const Material* material : order_) {
      const Group& g = groups_[material];
      WriteMerged(g, vertexOut + static_cast<size_t>(vertexBase) * 8, indexOut + g.indexBase, vertexBase);
      for (const Part* part : g.plan.merged) vertexBase += static_cast<uint32_t>(part->mesh->vertices.size());
    }
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices * 8 * sizeof(float)), vertices_.get(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices * sizeof(uint32_t)), indices_.get(),
                 GL_STREAM_DRAW);
  }
  // Draw each group in the order its material was first seen.
  for (const Material* material : order_) {
    Group& g = groups_[material];
    shader.SetMaterial(material, textures);
    for (const Run& run : g.plan.runs) DrawInstances(g, run);
    if (g.indexCount > 0) {
      shader.SetObject(Matrix4x4(1.0f));
      glBindVertexArray(vertexArray_);
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(g.indexCount), GL_UNSIGNED_INT,
                     reinterpret_cast<const void*>(g.indexBase * sizeof(uint32_t)));
      ++stats_.drawCalls;
    }
    g.parts.clear();  // keeps its memory for the next frame
  }
  glBindVertexArray(0);
  order_.clear();
  // Materials of unloaded scenes must not linger as keys.
  if (groups_.size() > 512) groups_.clear();
}

void MeshBatcher::WriteInstances(const Group& g, float* out) const {
  for (const Part* part : g.plan.instanced) {
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(part->model)));
    std::copy_n(glm::value_ptr(part->model), 16, out);
    std::copy_n(glm::value_ptr(normalMatrix), 9, out + 16);
    out += kInstanceFloats;
  }
}

void MeshBatcher::DrawInstances(const Group& g, const Run& run) {
  const Part& head = *g.plan.instanced[run.first];
  glBindVertexArray(head.gpu->vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  const GLsizei stride = kInstanceFloats * sizeof(float);
  const size_t base = (g.instanceBase + run.first) * kInstanceFloats * sizeof(float);
  for (int i = 0; i < 4; ++i) {
    const GLuint at = static_cast<GLuint>(MeshShader::kModelAttribute + i);
    glVertexAttribPointer(at, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(base + i * 4 * sizeof(float)));
    glVertexAttribDivisor(at, 1);
    glEnableVertexAttribArray(at);
  }
  for (int i = 0; i < 3; ++i) {
    const GLuint at = static_cast<GLuint>(MeshShader::kNormalMatrixAttribute + i);
    glVertexAttribPointer(at, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + (16 + i * 3) * sizeof(float)));
    glVertexAttribDivisor(at, 1);
    glEnableVertexAttribArray(at);
  }
  // A mirroring transform turns the winding around on screen.
  if (head.mirrored) glFrontFace(GL_CW);
  glDrawElementsInstanced(GL_TRIANGLES, head.gpu->indexCount, GL_UNSIGNED_INT, nullptr,
                          static_cast<GLsizei>(run.count));
  if (head.mirrored) glFrontFace(GL_CCW);
  // The mesh's own draws take their object from the shader's single values again.
  for (int i = 0; i < 7; ++i) glDisableVertexAttribArray(static_cast<GLuint>(MeshShader::kModelAttribute + i));
  ++stats_.drawCalls;
}

void MeshBatcher::WriteMerged(const Group& g, float* out, uint32_t* to, uint32_t base) const {
  for (const Part* part : g.plan.merged) {
    const Mesh& mesh = *part->mesh;
    const Matrix4x4& model = part->model;
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    const size_t n = mesh.vertices.size();
    // Written in place: this runs for every vertex of every merged mesh, every frame.
    const glm::mat3 linear(model);
    const Vector3 offset(model[3]);
    for (size_t i = 0; i < n; ++i, out += 8) {
      const Vector3 p = linear * mesh.vertices[i] + offset;
      const Vector3 nrm = normalMatrix * (i < mesh.normals.size() ? mesh.normals[i] : Vector3(0, 1, 0));
      const Vector2 uv = i < mesh.uv.size() ? mesh.uv[i] : Vector2(0, 0);
      out[0] = p.x, out[1] = p.y, out[2] = p.z, out[3] = nrm.x, out[4] = nrm.y, out[5] = nrm.z;
      out[6] = uv.x, out[7] = uv.y;
    }
    // The batch is drawn with back faces culled: a mirroring transform must not turn it inside out.
    const size_t count = mesh.indices.size() / 3 * 3;
    for (size_t i = 0; i < count; i += 3, to += 3) {
      to[0] = base + mesh.indices[i];
      to[1] = base + mesh.indices[i + (part->mirrored ? 2 : 1)];
      to[2] = base + mesh.indices[i + (part->mirrored ? 1 : 2)];
    }
    base += static_cast<uint32_t>(n);
  }
}

}  // namespace engine
