#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Material.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Types.h"

class CameraFollow;
class Enemy;
class Finish;
class GameEssentials;
class PlayerManager;
class PointsGrade;
class SavedData;
class UIManager;
class WaterHandler;

// The level master: reads the saved progress into plain fields, picks the level's sky, fog and water
// theme, sorts the partners by colour, and is the blackboard every level component reads and writes.
class GameMaster : public engine::Behaviour {
 public:
  // Methods and sequences called by name (delayed calls, animation events, other components).
  static constexpr const char* kSettingEnemiesGroup = "SettingEnemiesGroup";

  static inline engine::Ref<GameMaster> instance;
  static constexpr std::array<int, 30> EXTRA_LEVEL = {2,  7,  21, 11, 15, 23, 4,  13, 18, 3,  5,  24, 6,  8,  16,
                                                      9,  19, 26, 12, 20, 10, 30, 28, 14, 22, 27, 17, 25, 29, 7};
  static constexpr int NUMBER_OF_LEVEL = 30;

  int diamondsCount = 0;
  int partnersCount = 0;
  int partnersPowerUpCount = 0;
  int toObtainCrown = 0;
  int totalCollectablePartner = 0;
  int toObtainPowerUp = 10;
  std::vector<engine::Ref<Enemy>> partners;
  std::vector<engine::Ref<Enemy>> greenPartners;
  std::vector<engine::Ref<Enemy>> yellowPartners;
  std::vector<engine::Ref<Enemy>> pinkPartners;
  int MultXpower = 2;
  int kickPower = 2;
  int totalDiamonds = 0;
  int unlockKickPower = 10;
  int unlockMultXPower = 10;
  int lvlNumber = 1;
  std::shared_ptr<engine::Material> skybox_MultColor;
  engine::Color fog_skboxColor;
  std::shared_ptr<engine::Texture> waterTex;
  std::vector<std::shared_ptr<engine::Material>> skyboxs;
  std::vector<engine::Color> fogColors;
  std::vector<std::shared_ptr<engine::Texture>> waterTextures;
  int randomSkybox = 0;
  engine::Ref<Finish> finish;
  engine::Ref<SavedData> savedData;
  engine::Ref<UIManager> uiManager;
  engine::Ref<PointsGrade> pointsGrade;
  engine::Ref<CameraFollow> cameraFollow;
  std::vector<engine::Ref<WaterHandler>> waterHandler;
  engine::Ref<PlayerManager> playerManager;
  engine::Ref<GameEssentials> gameEssentials;
  bool isGameOver = false;
  float m_TotalScore = 0;
  float m_SpeedRateByLevel = 1;
  float m_SpeedBonus = 1;

  GameMaster();
  void Awake() override;
  void Start() override;
  void Update() override;
  // Reads the saved values before anything else in the level reads them.
  int DefaultExecutionOrder() const override { return -100; }

  void GettingSavedData();
  void Setting_SkyBox_Fog_Water_Color();
  void Setting_Default_Skyboxs();
  void SettingEnemiesGroup();
  void UpdateHammer();
  float CalculateScore(int barScore, int playerStrength) const;
  static int GetNextLevelSceneByEndlessLevel(int endlessLevel);
  // The strength tester's confetti and their sound; the position is not used.
  void ActivateConfetti(const engine::Vector3& position);

  // Shows a sky, fog and water look (the chosen theme, or the rainbow one).
  void ApplyLook(const std::shared_ptr<engine::Material>& sky, const engine::Color& fog,
                 const std::shared_ptr<engine::Texture>& water);

 private:
  std::shared_ptr<engine::Material> defaultSkybox;
  engine::Color defaulFogColor;
  std::shared_ptr<engine::Texture> defaultWaterTex;
};
