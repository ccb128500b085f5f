#include "game/core/GameMaster.h"

#include "engine/core/Objects.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "game/core/EventManager.h"
#include "game/core/Finish.h"
#include "game/core/GameEssentials.h"
#include "game/core/InGame.h"
#include "game/core/SavedData.h"
#include "game/finale/PointsGrade.h"
#include "game/finale/StrengthTester.h"
#include "game/level/Enemy.h"
#include "game/level/WaterHandler.h"
#include "game/player/CameraFollow.h"
#include "game/player/PlayerManager.h"
#include "game/ui/SoundHapticManager.h"
#include "game/ui/UIManager.h"
#include "game/core/EventNames.h"

using namespace engine;

GameMaster::GameMaster() {
  RegisterMethod(kSettingEnemiesGroup, [this] { SettingEnemiesGroup(); });
}

void GameMaster::Awake() {
  instance = this;
  partners.clear();
  isGameOver = false;
}

void GameMaster::Start() {
  Application::targetFrameRate = 60;
  finish = Finish::instance.get();
  savedData = SavedData::instance.get();
  uiManager = UIManager::instance.get();
  pointsGrade = PointsGrade::instance.get();
  cameraFollow = CameraFollow::instance.get();
  playerManager = PlayerManager::instance.get();
  waterHandler.clear();
  for (WaterHandler* w : FindObjectsOfType<WaterHandler>()) waterHandler.emplace_back(w);
  gameEssentials = GameEssentials::instance.get();
  GettingSavedData();
  Setting_SkyBox_Fog_Water_Color();
  EventManager::StartListening(EventNames::UpdateHammer, Listener(this, &GameMaster::UpdateHammer));
}

void GameMaster::Update() {
  // Developer wipe: Delete clears every saved preference.
  if (Input::GetKeyDown(KeyCode::Delete)) PlayerPrefs::DeleteAll();
}

void GameMaster::GettingSavedData() {
  lvlNumber = PlayerPrefs::GetInt("LevelNumber", 1);
  MultXpower = PlayerPrefs::GetInt("MultXPower", 2);
  kickPower = PlayerPrefs::GetInt("KickPower", 2);
  totalDiamonds = PlayerPrefs::GetInt("TotalDiamonds", 0);
  unlockKickPower = PlayerPrefs::GetInt("ToUnlockKickPower", 10);
  unlockMultXPower = PlayerPrefs::GetInt("ToUnlockMultXPower", 10);
  Invoke(kSettingEnemiesGroup, 0.2f);
  std::string scene = savedData ? savedData->GetSavedScene() : PlayerPrefs::GetString("SavedScene", "1");
  Log::Info("CURRENT LEVEL = " + scene);
}

void GameMaster::Setting_SkyBox_Fog_Water_Color() {
  // GetSavedScene always gives a plain decimal number, a foreign stored value already read as "1".
  int savedScene = savedData ? std::stoi(savedData->GetSavedScene()) : 1;
  randomSkybox = savedScene < 3 || skyboxs.empty() ? 0 : Random::Range(0, static_cast<int>(skyboxs.size()));
  size_t i = static_cast<size_t>(randomSkybox);
  defaultSkybox = i < skyboxs.size() ? skyboxs[i] : nullptr;
  defaulFogColor = i < fogColors.size() ? fogColors[i] : RenderSettings::fogColor;
  defaultWaterTex = i < waterTextures.size() ? waterTextures[i] : nullptr;
  ApplyLook(defaultSkybox, defaulFogColor, defaultWaterTex);
  // From the fourth theme on, the power-up bar and the image beside it are drawn white.
  if (randomSkybox >= 3) {
    InGame* hud = InGame::instance.get();
    if (Image* fill = hud ? hud->powerUpFill.get() : nullptr) {
      fill->SetColor(Color::white());
      Transform* bar = fill->transform()->parent();
      Image* third =
          bar && bar->childCount() > 2 ? bar->GetChild(2)->gameObject()->GetComponent<Image>() : nullptr;
      if (third) third->SetColor(Color::white());
    }
  }
}

void GameMaster::Setting_Default_Skyboxs() { ApplyLook(defaultSkybox, defaulFogColor, defaultWaterTex); }

void GameMaster::ApplyLook(const std::shared_ptr<Material>& sky, const Color& fog,
                           const std::shared_ptr<Texture>& water) {
  RenderSettings::skybox = sky;
  RenderSettings::fogColor = fog;
  for (auto& w : waterHandler)
    if (w && w->water) w->water->material()->SetTexture("_MainTex", water);
}

void GameMaster::SettingEnemiesGroup() {
  // Not emptied first: each re-read of the saved data sorts the partners in once more.
  for (auto& ref : partners) {
    Enemy* e = ref.get();
    if (!e) continue;
    if (e->myColorName == "Yellow")
      yellowPartners.push_back(ref);
    else if (e->myColorName == "Pink")
      pinkPartners.push_back(ref);
    else if (e->myColorName == "Green")
      greenPartners.push_back(ref);
  }
}

void GameMaster::UpdateHammer() {
  for (auto& ref : partners)
    if (Enemy* e = ref.get()) e->UpdateHammer();
}

float GameMaster::CalculateScore(int barScore, int playerStrength) const {
  return static_cast<float>(barScore + playerStrength);
}

int GameMaster::GetNextLevelSceneByEndlessLevel(int endlessLevel) {
  int index = ((endlessLevel - 1) % NUMBER_OF_LEVEL + NUMBER_OF_LEVEL) % NUMBER_OF_LEVEL;
  return EXTRA_LEVEL[static_cast<size_t>(index)];
}

void GameMaster::ActivateConfetti(const Vector3& /*position*/) {
  if (StrengthTester* tester = StrengthTester::instance.get()) tester->ActivateConfetti();
  if (SoundHapticManager* shm = GameEssentials::Sounds()) shm->PlayConfettiBlastSound();
}
