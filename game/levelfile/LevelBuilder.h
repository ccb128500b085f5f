#pragma once
#include "engine/math/Types.h"
#include "game/levelfile/LevelData.h"

class InGame;

// Builds a whole level scene from its level data, in the order the level's components need one
// another when they wake: the long-lived services and the bus (twins of the menu's destroy
// themselves), the level master, the track and every object on it at its height, the
// finale (the strength tester with its stop point and finish, or the boss arena with its finish and
// multiplier cubes), the hero at the start, the camera rig on the hero and the HUD. Fog on.
class LevelBuilder {
 public:
  static constexpr float HeroStartZ = 2.0f;

  // Builds into the current world; the level's components wake once it all stands. Returns the
  // HUD it built, for the screens built after it.
  static InGame* Build(const LevelData& level);

  // Where an object placed at `p` stands: y above the track surface at its z.
  static engine::Vector3 PlaceOf(const LevelData& level, const Placement& p);
  // Where the finish stands: the finale's z, or the end of the track for a level without one.
  static float FinishZ(const LevelData& level);
};
