#pragma once
#include <cstdint>

#include "engine/math/Types.h"

namespace engine {

// Each particle system's own generator, seeded from the engine's Random when it starts playing,
// so a run with one seed gives the same particles without every particle drawing from (and
// shifting) the sequence the game logic reads. xorshift32: small and the same on every machine.
class ParticleRandom {
 public:
  explicit ParticleRandom(uint32_t seed = 1) { Seed(seed); }
  void Seed(uint32_t seed) { state_ = seed ? seed : 0x9E3779B9u; }

  // Uniform in [0, 1].
  float Value();
  // Uniform between a and b, either order.
  float Range(float a, float b) { return a + (b - a) * Value(); }
  Vector3 InsideUnitSphere();
  Vector2 InsideUnitCircle();

 private:
  uint32_t Next();
  uint32_t state_ = 1;
};

}  // namespace engine
