/*
 * Draws a shake once as a list of leg end points, then replays it by time. Build uses up all the
 * random numbers, so Evaluate only reads the list and eases from the previous end point to the
 * next, repeatably for any time. An empty path or one without duration gives a zero offset.
 */
#include "engine/tween/ShakePath.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Rotation.h"
#include "engine/platform/Random.h"
#include "engine/tween/Easing.h"

namespace engine {

namespace {

// Any unit vector at right angles to the unit vector `d`.
Vector3 RandomPerpendicular(const Vector3& d) {
  // A random vector nearly parallel to `d` gives a cross product too short to normalize, so it is
  // redrawn; after eight tries a fixed axis well away from `d` is used.
  for (int tries = 0; tries < 8; ++tries) {
    Vector3 c = glm::cross(d, Random::onUnitSphere());
    float len = glm::length(c);
    if (len > 1e-3f) return c / len;
  }
  Vector3 c = glm::cross(d, std::fabs(d.x) < 0.9f ? Vector3(1, 0, 0) : Vector3(0, 1, 0));
  return glm::normalize(c);
}

}  // namespace

void ShakePath::Build(float duration, const Vector3& strength, int vibrato, float randomness, bool fadeOut) {
  // A vibrato of 10 over 0.5 s gives 5 legs: four random ones, faded by 1, 0.8, 0.6 and 0.4, and
  // the return to zero.
  const int legs = std::max(2, static_cast<int>(static_cast<float>(std::max(vibrato, 1)) * duration));
  randomness = std::clamp(randomness, 0.0f, 180.0f);
  legDuration_ = duration / static_cast<float>(legs);
  offsets_.clear();
  offsets_.reserve(static_cast<size_t>(legs));
  Vector3 direction = Random::onUnitSphere();
  for (int i = 0; i < legs - 1; ++i) {
    if (i > 0) {
      // Swing back through the centre, turned by a random angle about a random perpendicular axis.
      float turn = Random::Range(-randomness, randomness);
      direction = glm::normalize(Rotation::AngleAxis(turn, RandomPerpendicular(direction)) * -direction);
    }
    float fade = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(legs) : 1.0f;
    offsets_.push_back(direction * strength * fade);
  }
  offsets_.push_back(Vector3(0, 0, 0));
}

Vector3 ShakePath::Evaluate(float time, Ease ease, float overshootOrAmplitude, float period) const {
  if (offsets_.empty() || legDuration_ <= 0) return Vector3(0, 0, 0);
  const int last = static_cast<int>(offsets_.size()) - 1;
  // Times at or past the end stay on the last leg instead of indexing beyond the list.
  int leg = std::clamp(static_cast<int>(time / legDuration_), 0, last);
  float into = std::clamp(time - static_cast<float>(leg) * legDuration_, 0.0f, legDuration_);
  Vector3 from = leg == 0 ? Vector3(0, 0, 0) : offsets_[static_cast<size_t>(leg - 1)];
  const Vector3& to = offsets_[static_cast<size_t>(leg)];
  float f = Easing::Evaluate(ease, into, legDuration_, overshootOrAmplitude, period);
  return from + (to - from) * f;
}

}  // namespace engine
