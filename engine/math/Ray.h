#pragma once
#include <glm/geometric.hpp>

#include "engine/math/Types.h"

namespace engine {

// A half-line: camera picking and physics ray casts take it.
struct Ray {
  Vector3 origin{0, 0, 0};
  Vector3 direction{0, 0, 1};  // unit length

  Ray() = default;
  Ray(const Vector3& from, const Vector3& towards) : origin(from), direction(glm::normalize(towards)) {}
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
