#pragma once
#include "engine/math/Types.h"

namespace engine {

class ParticleRandom;

// Where particles are born and which way they start moving, in the system's local space.
// Sphere: inside the ball of `radius`, moving outwards. Cone: on a disc of `radius` facing +Z,
// moving along +Z and spreading up to `angle` degrees at the rim. Box: inside `boxSize` centred on
// the origin, moving along +Z.
enum class ParticleShapeType { Sphere, Cone, Box };

struct ParticleShape {
  ParticleShapeType type = ParticleShapeType::Cone;
  float radius = 1;
  float angle = 25;
  Vector3 boxSize{1, 1, 1};

  // Picks a start point and a unit direction.
  void Sample(ParticleRandom& random, Vector3& position, Vector3& direction) const;
};

}  // namespace engine
