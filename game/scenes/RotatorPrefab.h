#pragma once
#include "engine/math/Types.h"
#include "game/levelfile/LevelData.h"

class MaterialLibrary;

namespace engine {
class GameObject;
}

// "Rotator": a turning prop on the track, its Rotator on the "Rotor" node turning at the data's
// speed about the node's own up axis. The arms (or sails) carry "Obstacles" triggers and hurt.
//   bar       one arm across a post, turning flat over the track
//   cross     two crossed arms, turning flat
//   windmill  a tower with four sails turning upright, facing the hero (the rotor's up axis
//             points down the track)
class RotatorPrefab {
 public:
  static constexpr float ArmThickness = 0.5f;
  static constexpr float ArmHeight = 1.0f;      // the flat rotors' height above the track
  static constexpr float SailClearance = 0.5f;  // between a windmill sail's lowest tip and the ground

  static engine::GameObject* Build(const MaterialLibrary& materials, const RotatorData& rotator,
                                   const engine::Vector3& position);
};
