/*
 * Creates the scene's GameMaster and fills its fields from two sources: the looks from the
 * material library, the tuning and the partner count from the level data.
 */
#include "game/scenes/LevelMasterPrefab.h"

#include "engine/core/GameObject.h"
#include "game/art/MaterialLibrary.h"
#include "game/core/GameMaster.h"

using namespace engine;

GameMaster* LevelMasterPrefab::Build(const MaterialLibrary& materials, const LevelData& level) {
  auto* master = GameObject::Create("GameMaster")->AddComponent<GameMaster>();
  master->skyboxs = materials.Skyboxes();
  master->fogColors = materials.FogColors();
  master->waterTextures = materials.WaterTextures();
  master->skybox_MultColor = materials.RainbowSkybox();
  master->fog_skboxColor = materials.RainbowFog();
  master->waterTex = materials.RainbowWaterTexture();
  master->toObtainPowerUp = level.tuning.toObtainPowerUp;
  master->m_SpeedRateByLevel = level.tuning.speedRate;
  // Counted from the level's own partner list, so it follows an edit to that list.
  master->totalCollectablePartner = static_cast<int>(level.partners.size());
  return master;
}
