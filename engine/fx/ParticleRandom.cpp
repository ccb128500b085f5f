/*
 * Steps a 32-bit state and maps it to floats and points; the state must not be zero, which would
 * repeat forever, and Seed replaces a zero.
 */
#include "engine/fx/ParticleRandom.h"

namespace engine {

uint32_t ParticleRandom::Next() {
  uint32_t x = state_;
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
  state_ = x;
  return x;
}

// Divides by the largest uint32_t, so the top draw gives exactly 1.
float ParticleRandom::Value() { return static_cast<float>(Next() / 4294967295.0); }

Vector3 ParticleRandom::InsideUnitSphere() {
  // Rejection keeps the points uniform in volume without trigonometry.
  for (;;) {
    Vector3 p(Range(-1, 1), Range(-1, 1), Range(-1, 1));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

Vector2 ParticleRandom::InsideUnitCircle() {
  for (;;) {
    Vector2 p(Range(-1, 1), Range(-1, 1));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

}  // namespace engine
