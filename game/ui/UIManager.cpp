/*
 * Switches the panels of a level scene and records a win. Awake finds the panel components, Start
 * sets up the counter, shop button and rating prompt, and the two outcome methods then swap
 * panels. Totals go through SavedData, while GameMaster holds the run's diamonds and a loaded copy
 * of the total, which must be reloaded before it is displayed.
 */
#include "game/ui/UIManager.h"

#include <charconv>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/platform/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/EventManager.h"
#include "game/core/GameMaster.h"
#include "game/core/InGame.h"
#include "game/core/SavedData.h"
#include "game/finale/StrengthTester.h"
#include "game/ui/LevelCompleted.h"
#include "game/ui/LevelFailed.h"
#include "game/ui/SceneLoader.h"
#include "game/core/EventNames.h"

using namespace engine;

namespace {

void Show(const Ref<GameObject>& go, bool value) {
  if (GameObject* g = go.get()) g->SetActive(value);
}

void SetText(Text* label, int value) {
  if (label) label->text = std::to_string(value);
}

}  // namespace

UIManager::UIManager() {
  RegisterMethod(kLevelCompleted, [this] { LevelCompleted(); });
}

void UIManager::Awake() {
  instance = this;
  if (GameObject* hud = ingameObj.get()) inGame = hud->GetComponent<InGame>();
  // The leading colons name the class; inside UIManager the plain name means the method.
  if (GameObject* panel = levelcompleteObj.get()) levelcompleted = panel->GetComponent<::LevelCompleted>();
  levelfailed = gameObject()->GetComponent<::LevelFailed>();
}

void UIManager::Start() {
  // Hides the button on levels 1 and 2 and otherwise leaves it as the scene set it.
  if (PlayerPrefs::GetInt("LevelNumberEndless", 1) <= 2) Show(ButtonShop, false);
  EventManager::StartListening(EventNames::UpdateDiamonUI, Listener(this, &UIManager::UpdateDiamondUI));
  if (GameMaster* master = GameMaster::instance.get()) SetText(totalDiamondsTxt.get(), master->totalDiamonds);
  CheckRatingShowing();
}

void UIManager::UpdateDiamondUI() {
  GameMaster* master = GameMaster::instance.get();
  if (!master) return;
  // Reloads the master's copy first, or the label would repeat the old total.
  master->GettingSavedData();
  SetText(totalDiamondsTxt.get(), master->totalDiamonds);
}

// The prompt is considered at level 6 and then at levels ending in 1: 11, 21, 31. On other levels
// the panel is left as it is. Status 0 means no answer yet or a postponed one.
void UIManager::CheckRatingShowing() {
  int level = PlayerPrefs::GetInt("LevelNumber", 1);
  if (level <= 5) return;
  if (level != 6 && level % 10 != 1) return;
  SavedData* saved = SavedData::instance.get();
  if (!saved || !saved->enableShowRate) return;
  Show(m_PanelRating, saved->GetRatingStatus() == 0);
}

// The panels switch even if nothing can be banked. The panel's Setup runs before the counters are
// raised, while they still belong to the level just won.
void UIManager::LevelCompleted() {
  if (StrengthTester* tester = StrengthTester::instance.get())
    if (GameObject* bar = tester->bar.get()) bar->SetActive(false);
  Show(ingameObj, false);
  Show(levelfailObj, false);
  Show(levelcompleteObj, true);
  if (::LevelCompleted* panel = levelcompleted.get()) panel->Setup();

  GameMaster* master = GameMaster::instance.get();
  SavedData* saved = SavedData::instance.get();
  if (!master || !saved) {
    Log::Warning("Level won without the level master or the saved data: nothing is banked");
    return;
  }
  // Storing the total reloads the level master, so read the run's diamonds first.
  const int reward = master->diamondsCount * 10;
  // Each diamond of the run counts ten: 7 collected on top of a total of 200 stores 270.
  saved->SetTotalDiamonds(master->totalDiamonds + reward);
  saved->SetLevelNumber(saved->GetLevelNumber() + 1);
  saved->IncreaseLevelNumberEndless();

  const std::string name = SceneLoader::instance ? SceneLoader::instance->GetCurrentSceneByName()
                                                 : SceneManager::GetActiveScene().name;
  int scene = 0;
  auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), scene);
  // The whole name must be a number: "12" stores "13", "Menu" fails to parse, and "12b" parses but
  // stops before the end.
  if (error != std::errc() || end != name.data() + name.size()) {
    // Level scenes are named by their number; any other scene leaves the saved scene alone.
    Log::Warning("The won scene '" + name + "' is not a level number; SavedScene is kept");
    return;
  }
  saved->SetSavedScene(std::to_string(scene + 1));
}

// The first failure offers a revive, later ones the retry panel. The flag is set when the offer is
// shown, not when it is accepted, and nothing here clears it.
void UIManager::LevelFailed() {
  if (isRevived) {
    Show(revivePanel, false);
    Show(retryPanel, true);
    Show(ingameObj, false);
    Show(levelfailObj, true);
    Show(levelcompleteObj, false);
    return;
  }
  isRevived = true;
  Show(ingameObj, false);
  Show(levelfailObj, true);
  Show(levelcompleteObj, false);
  Show(revivePanel, true);
  Show(retryPanel, false);
}

// Only swaps the panels back to the HUD; the revive flag stays set, so the next failure leads to
// retry.
void UIManager::Revive() {
  Show(ingameObj, true);
  Show(levelfailObj, false);
  Show(levelcompleteObj, false);
}
