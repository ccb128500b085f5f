/*
 * Picks a start position and a unit direction for a new particle, by shape, around the origin with
 * +z as forward.
 */
#include "engine/fx/ParticleShape.h"

#include <cmath>

#include "engine/fx/ParticleRandom.h"
#include "engine/math/Mathf.h"

namespace engine {

void ParticleShape::Sample(ParticleRandom& random, Vector3& position, Vector3& direction) const {
  switch (type) {
    case ParticleShapeType::Sphere: {
      const Vector3 p = random.InsideUnitSphere();
      position = p * radius;
      const float length = glm::length(p);
      // A point at the very centre has no outward direction: take any.
      direction = length > 1e-6f ? p / length : Vector3(0, 0, 1);
      return;
    }
    case ParticleShapeType::Cone: {
      const Vector2 disc = random.InsideUnitCircle();
      position = Vector3(disc.x * radius, disc.y * radius, 0);
      // The lean grows with distance from the axis: at angle 45 the rim point (1, 0) gives (1, 0,
      // 1), 45 degrees out, and the centre goes straight ahead. The clamp stops short of 90, where
      // the tangent blows up.
      const float spread = std::tan(Mathf::Clamp(angle, 0.0f, 89.0f) * Mathf::Deg2Rad);
      direction = glm::normalize(Vector3(disc.x * spread, disc.y * spread, 1));
      return;
    }
    case ParticleShapeType::Box:
      position = Vector3(random.Range(-0.5f, 0.5f) * boxSize.x, random.Range(-0.5f, 0.5f) * boxSize.y,
                         random.Range(-0.5f, 0.5f) * boxSize.z);
      direction = Vector3(0, 0, 1);
      return;
  }
}

}  // namespace engine
