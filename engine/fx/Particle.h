#pragma once
#include "engine/math/Color.h"
#include "engine/math/Types.h"

namespace engine {

// One live particle. Position and velocity are in the system's simulation space: the system's
// local space, or the world.
struct Particle {
  Vector3 position{0, 0, 0};
  Vector3 velocity{0, 0, 0};
  float age = 0;       // seconds since emitted
  float lifetime = 1;  // seconds it lives in all
  float startSize = 1;
  float size = 1;
  Color startColor;
  Color color;

  float normalizedAge() const { return lifetime > 0 ? age / lifetime : 1.0f; }
};

}  // namespace engine
