#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Types.h"

namespace engine {

// Triangle mesh in object space; our procedural primitives and models are built from these.
struct Mesh {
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
