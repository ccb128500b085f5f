#pragma once
#include "game/levelfile/LevelData.h"

class GameMaster;
class MaterialLibrary;

// "GameMaster": the level master with the level's themes (the library's skies, fogs and water
// textures, one theme per index), the rainbow look, and the level's tuning.
class LevelMasterPrefab {
 public:
  static GameMaster* Build(const MaterialLibrary& materials, const LevelData& level);
};
