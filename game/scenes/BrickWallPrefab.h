#pragma once
#include "engine/math/Types.h"
#include "game/levelfile/LevelData.h"

class MaterialLibrary;

namespace engine {
class GameObject;
}

// "BrickWall": a wall of loose bricks across the track. The wall's own object carries the "brick"
// tagged trigger box and the Bricks; every brick is its own object with a kinematic rigid body and a
// solid box, listed in brickss, so it falls and tumbles once the wall breaks.
class BrickWallPrefab {
 public:
  static constexpr float TriggerDepth = 1.2f;  // deeper than a physics step of the hero, so it is never skipped
  static constexpr float BrickMass = 0.5f;

  static engine::GameObject* Build(const MaterialLibrary& materials, const BrickWallData& wall,
                                   const engine::Vector3& position);
};
