/*
 * Loads the saved progress into public fields, dresses the level in a sky, fog and water theme,
 * and groups the partners by hammer colour. Start first finds the other level components, then
 * reads the save, then applies the look, because the later steps use what the earlier ones found.
 * The chosen theme is remembered so that a temporary look can be undone. Update handles nothing
 * but the developer's two-press wipe of the save.
 */
#include "game/core/GameMaster.h"

#include "engine/tween/DOTween.h"

#include "engine/core/Objects.h"
#include "engine/core/Required.h"
#include "engine/core/Time.h"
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
#include "game/ui/SceneLoader.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiElements.h"
#include "game/core/EventNames.h"

using namespace engine;

GameMaster::GameMaster() {
  // Lets the delayed Invoke in GettingSavedData find the method by its name, so it has to be
  // registered before Start runs.
  RegisterMethod(kSettingEnemiesGroup, [this] { SettingEnemiesGroup(); });
}

void GameMaster::Awake() {
  instance = this;
  // A crowd of partners joining in a row keeps three tweens each alive for a moment.
  DOTween::SetTweensCapacity(200);
  // Emptied in Awake rather than Start, so partners that are added between the two are not lost.
  partners.clear();
  isGameOver = false;
}

void GameMaster::Start() {
  Application::targetFrameRate = 60;
  finish = Required::Get(Finish::instance.get(), "GameMaster", "Finish::instance");
  savedData = Required::Get(SavedData::instance.get(), "GameMaster", "SavedData::instance");
  uiManager = Required::Get(UIManager::instance.get(), "GameMaster", "UIManager::instance");
  pointsGrade = PointsGrade::instance.get();  // only a boss finale has the cube grades
  cameraFollow = Required::Get(CameraFollow::instance.get(), "GameMaster", "CameraFollow::instance");
  playerManager = Required::Get(PlayerManager::instance.get(), "GameMaster", "PlayerManager::instance");
  // Must be filled before Setting_SkyBox_Fog_Water_Color below, since ApplyLook reaches the water
  // through this list alone.
  waterHandler.clear();
  for (WaterHandler* w : FindObjectsOfType<WaterHandler>()) waterHandler.emplace_back(w);
  gameEssentials = Required::Get(GameEssentials::instance.get(), "GameMaster", "GameEssentials::instance");
  GettingSavedData();
  Setting_SkyBox_Fog_Water_Color();
  // Silently does nothing when no bus exists yet; the bus's execution order of -1000 lets it wake
  // before this component.
  EventManager::StartListening(EventNames::UpdateHammer, Listener(this, &GameMaster::UpdateHammer));
}

void GameMaster::Update() {
  // Developer wipe: Delete clears every saved preference, only with the developer keys on and only
  // once asked twice, so a stray press costs no one their progress.
  if (!Application::developerKeys || !Input::GetKeyDown(KeyCode::Delete)) return;
  // Both must hold: the question is still on screen and the last press is recent enough. Otherwise
  // the press counts as a first one.
  if (wipeQuestion && Time::unscaledTime - wipeAskedAt <= kWipeConfirmSeconds)
    WipeSaves();
  else
    AskToWipe();
}

void GameMaster::AskToWipe() {
  wipeAskedAt = Time::unscaledTime;
  // The question is still up, so the press merely renews the time of asking instead of stacking a
  // second canvas.
  if (wipeQuestion) return;
  RectTransform* canvas = UiElements::Canvas("WipeQuestion", 90);
  UiElements::Picture("Plate", canvas, {{0.5f, 0.5f}, {0, 0}, {1000, 260}}, Color(0, 0, 0, 0.85f), "ui-panel");
  UiElements::Label("Question", canvas, {{0.5f, 0.5f}, {0, 40}, {960, 90}}, "WIPE ALL PROGRESS?", 64);
  UiElements::Label("How", canvas, {{0.5f, 0.5f}, {0, -60}, {960, 70}}, "Press Delete again to wipe", 46);
  wipeQuestion = canvas->gameObject();
  // The question removes itself when the time to confirm runs out, which also empties
  // `wipeQuestion`.
  Destroy(canvas->gameObject(), kWipeConfirmSeconds);
}

void GameMaster::WipeSaves() {
  if (GameObject* question = wipeQuestion.get()) Destroy(question);
  PlayerPrefs::DeleteAll();
  PlayerPrefs::Save();
  Log::Info("all saved progress wiped");
  // The first level again at once, so the screen shows the wiped progress rather than the old.
  SceneLoader::Load(SceneLoader::NextLevelSceneName());
}

// Overwrites the plain fields with the stored values, so a change made to a field but not yet
// stored is lost when this runs again.
void GameMaster::GettingSavedData() {
  lvlNumber = SavedData::ReadInt("LevelNumber");
  MultXpower = SavedData::ReadInt("MultXPower");
  kickPower = SavedData::ReadInt("KickPower");
  totalDiamonds = SavedData::ReadInt("TotalDiamonds");
  unlockKickPower = SavedData::ReadInt("ToUnlockKickPower");
  unlockMultXPower = SavedData::ReadInt("ToUnlockMultXPower");
  // Sorts whatever `partners` holds 0.2 s from now; a partner added later stays out of the colour
  // lists until another sort.
  Invoke(kSettingEnemiesGroup, 0.2f);
  std::string scene = savedData ? savedData->GetSavedScene() : PlayerPrefs::GetString("SavedScene", "1");
  Log::Info("CURRENT LEVEL = " + scene);
}

void GameMaster::Setting_SkyBox_Fog_Water_Color() {
  // GetSavedScene always gives a plain decimal number, a foreign stored value already read as "1".
  int savedScene = savedData ? std::stoi(savedData->GetSavedScene()) : 1;
  // Saved scenes 1 and 2 get the first theme; from scene 3 on the theme is drawn at random among
  // the skies.
  randomSkybox = savedScene < 3 || skyboxs.empty() ? 0 : Random::Range(0, static_cast<int>(skyboxs.size()));
  // One index serves all three lists, so sky, fog and water of a theme must sit at the same
  // position. A shorter fog list leaves the current fog colour, and a missing sky or water texture
  // becomes null.
  size_t i = static_cast<size_t>(randomSkybox);
  defaultSkybox = i < skyboxs.size() ? skyboxs[i] : nullptr;
  defaulFogColor = i < fogColors.size() ? fogColors[i] : RenderSettings::fogColor;
  defaultWaterTex = i < waterTextures.size() ? waterTextures[i] : nullptr;
  ApplyLook(defaultSkybox, defaulFogColor, defaultWaterTex);
  // From the fourth theme on, the power-up bar and the image beside it are drawn white.
  if (randomSkybox >= 3) {
    InGame* hud = InGame::instance.get();
    // Yields null when either the HUD or its fill image is absent, and the recolouring is then
    // skipped.
    if (Image* fill = hud ? hud->powerUpFill.get() : nullptr) {
      fill->SetColor(Color::white());
      Transform* bar = fill->transform()->parent();
      Image* third =
          bar && bar->childCount() > 2 ? bar->GetChild(2)->gameObject()->GetComponent<Image>() : nullptr;
      if (third) third->SetColor(Color::white());
    }
  }
}

// Brings back the theme chosen at the start; InGame calls it when the rainbow power-up runs out.
void GameMaster::Setting_Default_Skyboxs() { ApplyLook(defaultSkybox, defaulFogColor, defaultWaterTex); }

// Leaves the remembered default theme untouched, which is what lets Setting_Default_Skyboxs undo a
// temporary look.
void GameMaster::ApplyLook(const std::shared_ptr<Material>& sky, const Color& fog,
                           const std::shared_ptr<Texture>& water) {
  RenderSettings::skybox = sky;
  RenderSettings::fogColor = fog;
  for (auto& w : waterHandler)
    if (w && w->water) w->water->material()->SetTexture("_MainTex", water);
}

// Partners that have been destroyed are skipped, and a colour name other than these three lands in
// no list.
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
  // Goes through the full partner list, so it does not depend on the delayed sort by colour having
  // run.
  for (auto& ref : partners)
    if (Enemy* e = ref.get()) e->UpdateHammer();
}

float GameMaster::CalculateScore(int barScore, int playerStrength) const {
  return static_cast<float>(barScore + playerStrength);
}

int GameMaster::GetNextLevelSceneByEndlessLevel(int endlessLevel) {
  // Wraps any level into 0..29, also for zero or below, where C++'s % gives a negative remainder.
  // Level 1 gives index 0 and scene 2; level 31 wraps to the same; level 0 gives -1, then 29, and
  // scene 7.
  int index = ((endlessLevel - 1) % NUMBER_OF_LEVEL + NUMBER_OF_LEVEL) % NUMBER_OF_LEVEL;
  return EXTRA_LEVEL[static_cast<size_t>(index)];
}

void GameMaster::ActivateConfetti(const Vector3& /*position*/) {
  if (StrengthTester* tester = StrengthTester::instance.get()) tester->ActivateConfetti();
  if (SoundHapticManager* shm = GameEssentials::Sounds()) shm->PlayConfettiBlastSound();
}
