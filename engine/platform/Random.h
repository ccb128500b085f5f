#pragma once
// The shared random generator. A seed gives the same sequence on every machine: the engine is the
// standard's mt19937 and the mapping to ranges is our own, not the library's distributions.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Random {
 public:
  static void InitState(uint32_t seed);

  // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // Uniform in [minInclusive, maxInclusive]; either order of the bounds.
  static float Range(float minInclusive, float maxInclusive);
  // Uniform in [0, 1], both ends included.
  static float value();

  static glm::vec3 insideUnitSphere();
  static glm::vec2 insideUnitCircle();
  static glm::vec3 onUnitSphere();

 private:
  static uint32_t Next();
  static float SignedUnit();  // uniform in [-1, 1]
};

}  // namespace engine
