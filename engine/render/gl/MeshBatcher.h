#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/math/Types.h"

namespace engine {

class GpuTextureCache;
class MeshShader;
struct FrameStats;
struct GpuMesh;

// Gathers small opaque meshes that share a material into few draws. A mesh that comes at least
// `kInstancesAtLeast` times (the parts of a crowd of identical partners) is drawn once per material
// and winding as instances, each with its own model matrix; the rest are moved into world space on
// the CPU and drawn together. A scene of hundreds of partners made of a dozen parts each then costs
// a few dozen draw calls instead of a thousand, which is what a software rasteriser (and a phone's
// driver) needs. Materials whose look depends on object space (rainbow bands) are not batched, nor
// are double-sided ones: the batch is drawn with back faces culled, counter-clockwise in front, and
// `Flush` must be called in that state (it leaves it so). A frame's instances and merged parts go up
// in one upload per buffer: a software driver gives every upload fresh memory, and many uploads of
// changing sizes a frame kept the system busy mapping and unmapping pages.
class MeshBatcher {
 public:
  explicit MeshBatcher(FrameStats& stats);
  ~MeshBatcher();
  MeshBatcher(const MeshBatcher&) = delete;
  MeshBatcher& operator=(const MeshBatcher&) = delete;

  static constexpr size_t kMaxVerticesPerMesh = 4096;
  static constexpr size_t kInstancesAtLeast = 4;
  // Whether a mesh with this material may join a batch.
  static bool Batchable(const Mesh& mesh, const Material* material);

  // `gpu` is the mesh's uploaded copy, which its instances are drawn from.
  void Add(const Mesh& mesh, const GpuMesh& gpu, const Matrix4x4& model, const Material* material);
  // Draws every group with the shader (already begun for the camera) and empties the batcher.
  void Flush(MeshShader& shader, GpuTextureCache& textures);

  // How a group's parts are drawn: runs of one mesh and winding drawn as instances, in the order
  // of their first part, and the parts left to merge, in the order they came. `Plan` fills these.
  struct Part {
    const Mesh* mesh;
    const GpuMesh* gpu;
    Matrix4x4 model;
    bool mirrored;
  };
  struct Run {
    size_t first, count;  // into `instanced`
  };
  struct Plan {
    std::vector<const Part*> instanced;  // grouped by run
    std::vector<Run> runs;
    std::vector<const Part*> merged;
    std::vector<size_t> scratch;
    std::vector<char> taken;
  };
  static void MakePlan(const std::vector<Part>& parts, Plan& plan);

 private:
  struct Group {
    std::vector<Part> parts;
    Plan plan;
    size_t instanceBase = 0, indexBase = 0, indexCount = 0;  // its share of the frame's buffers
  };
  void WriteInstances(const Group& g, float* out) const;
  void WriteMerged(const Group& g, float* vertices, uint32_t* indices, uint32_t vertexBase) const;
  void DrawInstances(const Group& g, const Run& run);

  FrameStats& stats_;
  std::unordered_map<const Material*, Group> groups_;
  std::vector<const Material*> order_;  // first-seen order, so frames draw alike
  // Reused from frame to frame; grown without being cleared first, as every element is written.
  std::unique_ptr<float[]> vertices_, instances_;
  std::unique_ptr<uint32_t[]> indices_;
  size_t vertexCapacity_ = 0, instanceCapacity_ = 0, indexCapacity_ = 0;
  unsigned vertexArray_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0, instanceBuffer_ = 0;
};

}  // namespace engine
