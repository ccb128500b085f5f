#include "engine/platform/Random.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace engine {

namespace {

constexpr double kMaxDraw = 4294967295.0;  // largest mt19937 output

std::mt19937& Generator() {
  static std::mt19937 generator;  // default seed until InitState: runs are reproducible by default
  return generator;
}

}  // namespace

void Random::InitState(uint32_t seed) { Generator().seed(seed); }

uint32_t Random::Next() { return static_cast<uint32_t>(Generator()()); }

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Reject the top partial block of draws so every value is equally likely.
  const uint64_t limit = (uint64_t{1} << 32) - (uint64_t{1} << 32) % span;
  uint64_t draw = Next();
  while (draw >= limit) draw = Next();
  return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(draw % span));
}

float Random::value() { return static_cast<float>(Next() / kMaxDraw); }

float Random::Range(float minInclusive, float maxInclusive) {
  const double t = Next() / kMaxDraw;
  const double result = minInclusive + (static_cast<double>(maxInclusive) - minInclusive) * t;
  // Rounding to float must not step outside the bounds.
  return std::clamp(static_cast<float>(result), std::min(minInclusive, maxInclusive),
                    std::max(minInclusive, maxInclusive));
}

float Random::SignedUnit() { return static_cast<float>(Next() * (2.0 / kMaxDraw) - 1.0); }

glm::vec3 Random::insideUnitSphere() {
  // Rejection from the cube keeps points uniform in volume and needs no trigonometry, whose last
  // bits vary between maths libraries.
  for (;;) {
    glm::vec3 p(SignedUnit(), SignedUnit(), SignedUnit());
    if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
  }
}

glm::vec2 Random::insideUnitCircle() {
  for (;;) {
    glm::vec2 p(SignedUnit(), SignedUnit());
    if (p.x * p.x + p.y * p.y <= 1.0f) return p;
  }
}

glm::vec3 Random::onUnitSphere() {
  for (;;) {
    glm::vec3 p(SignedUnit(), SignedUnit(), SignedUnit());
    const float lengthSquared = p.x * p.x + p.y * p.y + p.z * p.z;
    // Points near the centre have no reliable direction.
    if (lengthSquared <= 1.0f && lengthSquared > 1e-6f) return p / std::sqrt(lengthSquared);
  }
}

}  // namespace engine
