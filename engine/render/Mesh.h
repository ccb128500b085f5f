#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Types.h"

namespace engine {

// Where the drawing code keeps a mesh's GPU copy, so a frame finds it without a lookup: the cache
// that holds it and its place there. Only that code reads or writes it. A copied or moved mesh starts
// without one (its arrays are uploaded afresh), since the place belongs to the original.
struct GpuSlot {
  const void* owner = nullptr;
  void* entry = nullptr;
  GpuSlot() = default;
  GpuSlot(const GpuSlot&) {}
  GpuSlot& operator=(const GpuSlot&) { return *this; }
};

// Triangle mesh in object space; our procedural primitives and models are built from these.
struct Mesh {
  mutable GpuSlot gpuSlot;  // first, beside the arrays a lookup checks
  std::string name;
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Vector2> uv;
  std::vector<uint32_t> indices;  // three per triangle
  Vector3 boundsMin{0, 0, 0};
  Vector3 boundsMax{0, 0, 0};
  // A sheet seen from both sides (a sail, a curtain): the renderer does not cull its back faces.
  // Solids leave it off, so their hidden back faces cost nothing.
  bool doubleSided = false;

  void RecalculateBounds();
};

}  // namespace engine
