#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/math/Types.h"

namespace engine {

class GpuTextureCache;
class MeshShader;
struct FrameStats;

// Gathers small opaque meshes that share a material into one draw: their vertices are moved into
// world space on the CPU and drawn together. A scene of hundreds of partners made of a dozen parts
// each then costs a few dozen draw calls instead of a thousand, which is what a software rasteriser
// (and a phone's driver) needs. Materials whose look depends on object space (rainbow bands) are not
// batched, nor are double-sided ones (the batch is drawn with back faces culled).
class MeshBatcher {
 public:
  explicit MeshBatcher(FrameStats& stats);
  ~MeshBatcher();
  MeshBatcher(const MeshBatcher&) = delete;
  MeshBatcher& operator=(const MeshBatcher&) = delete;

  static constexpr size_t kMaxVerticesPerMesh = 4096;
  // Whether a mesh with this material may join a batch.
  static bool Batchable(const Mesh& mesh, const Material* material);

  void Add(const Mesh& mesh, const Matrix4x4& model, const Material* material);
  // Draws every group with the shader (already begun for the camera) and empties the batcher.
  void Flush(MeshShader& shader, GpuTextureCache& textures);

 private:
  struct Group {
    std::vector<float> vertices;  // position, normal, uv
    std::vector<uint32_t> indices;
  };
  FrameStats& stats_;
  std::unordered_map<const Material*, Group> groups_;
  std::vector<const Material*> order_;  // first-seen order, so frames draw alike
  unsigned vertexArray_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
};

}  // namespace engine
