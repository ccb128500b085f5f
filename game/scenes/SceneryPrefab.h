#pragma once
#include "engine/math/Types.h"
#include "game/levelfile/LevelData.h"

class MaterialLibrary;

namespace engine {
class GameObject;
}

// Decorations beside the track, and the land they stand on. Scenery has no collider: it is only
// looked at.
class SceneryPrefab {
 public:
  static constexpr float FieldLevel = -0.9f;  // the land beside the track, under the water's surface
  static constexpr float FieldWidth = 60.0f;  // from the track's edge outwards, past the scenery

  // A prop named after its kind ("Tree", "Cactus", …) standing at `position`, turned by `yaw`.
  static engine::GameObject* Build(const MaterialLibrary& materials, SceneryProp prop,
                                   const engine::Vector3& position, float yaw = 0);
  // "Fields": the land on both sides of the track from z0 to z1, in the colour of the theme.
  static engine::GameObject* Fields(LevelTheme theme, float z0, float z1);
};
