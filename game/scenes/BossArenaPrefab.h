#pragma once
#include "game/levelfile/LevelData.h"

class BossFight;
class MaterialLibrary;

// The boss finale with every scene value: the finish at the finale's z (the hero's run ends on its
// last end point), the arena's stage, the boss (BossModel) facing the hero with its Boss, kinematic
// body and collider, the animator with the eight boss triggers, the animated model and the inactive
// rag doll whose trigger collider is tagged "Boss", the three punch effects, mulRate and damageRate
// from the level's health, damageRate and size; the fight driver BossFight with its fight camera (a
// virtual camera pinned in x by LockCameraX, live only during the fight); and the points grade
// beyond the boss.
class BossArenaPrefab {
 public:
  static constexpr float BossAhead = 3.5f;    // the boss stands this far past the hero's stop
  static constexpr float GradeAhead = 12.0f;  // the first cube's centre past the boss
  static constexpr float StageLength = 30.0f;
  static constexpr float FightCameraX = -4.0f;  // the fight is seen from a little to the left, clear of the hammer on the hero's back

  static BossFight* Build(const MaterialLibrary& materials, const FinaleData& finale, float groundHeight,
                          float lastEndPointHeight);
};
