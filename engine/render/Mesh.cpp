/*
 * Grows a mesh's object-space bounds over its vertices, or collapses them to the origin when it
 * has none.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

namespace engine {

void Mesh::RecalculateBounds() {
  if (vertices.empty()) {
    boundsMin = boundsMax = Vector3(0);
    return;
  }
  // Starting from a real vertex keeps the origin out of a box that does not reach it.
  boundsMin = boundsMax = vertices.front();
  for (const Vector3& v : vertices) {
    boundsMin = glm::min(boundsMin, v);
    boundsMax = glm::max(boundsMax, v);
  }
}

}  // namespace engine
