#pragma once
#include "game/art/HammerModels.h"

class MaterialLibrary;
class PlayerManager;

namespace engine {
class GameObject;
}

// The hero's tuning that the scene owns: chosen so 16 partners grow the hand hammer from 1 to
// exactly 3 (the step is a power of two, so the cap's equality test holds) and four boss hits at
// full size are survivable.
struct HeroTuning {
  float increaseRate = 0.125f;
  float mulRate = 1.0f;
  float damageRate = 0.5f;
  float startScale = 1.0f;
};

// The hero with every scene-set value: trigger collider on a kinematic body, the model with its
// animator, the sign, the three colour materials and the rainbow one, dark tints, effects, the two
// hammer holders and the focus points.
struct HeroPrefab {
  // The hand hammer's head 6 units from the grip at size 1 (HammerModels' head height times this).
  static constexpr float HandHammerReach = 6.0f;
  static constexpr float HandHammerGrip = HandHammerReach / HammerModels::LongTargetHeight;

  static engine::GameObject* Build(const MaterialLibrary& materials, const HeroTuning& tuning = {});
};
