#pragma once
#include "engine/math/Types.h"

class MaterialLibrary;

namespace engine {
class GameObject;
}

// The flat stage a finale stands on, past the end of the running track: a surface with its solid
// box on the "Ground" layer, so the hero's ground probe finds it as it finds the track.
class FinaleStagePrefab {
 public:
  static constexpr float Width = 15.0f;
  static engine::GameObject* Build(const MaterialLibrary& materials, const engine::Vector3& start,
                                   float length);
};
