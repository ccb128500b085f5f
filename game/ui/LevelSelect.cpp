/*
 * Binds the level buttons to level numbers and turns a pick into the saved current level before
 * loading it. The button's position in m_Levels decides its number, which also serves as the scene
 * name.
 */
#include "game/ui/LevelSelect.h"

#include <charconv>

#include "engine/core/Required.h"
#include "engine/platform/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/core/SavedData.h"
#include "game/ui/SceneLoader.h"

using namespace engine;

void LevelSelect::Start() {
  if (Button* close = Required::Get(m_ButtonClose, "LevelSelect", "m_ButtonClose"))
    close->onClick.AddListener(this, [this] { gameObject()->SetActive(false); });
  for (size_t i = 0; i < m_Levels.size(); ++i) {
    Button* button = m_Levels[i].get();
    // An empty slot is skipped but keeps its number: with the second of three missing, the others
    // are levels 1 and 3.
    if (!button) continue;
    const std::string level = std::to_string(i + 1);
    if (Text* label = button->gameObject()->GetComponentInChildren<Text>(true))
      label->text = "Level " + level;
    // The text is captured by value because the loop variable is gone when the click comes.
    button->onClick.AddListener(this, [this, level] { SelectLevel(level); });
  }
}

void LevelSelect::SelectLevel(const std::string& level) {
  int number = 0;
  auto [end, error] = std::from_chars(level.data(), level.data() + level.size(), number);
  // from_chars stops at the first character that is not a digit, so "12a" parses as 12 but fails
  // the end test. Empty text and numbers too large for int set the error.
  if (error != std::errc() || end != level.data() + level.size()) {
    Log::Warning("Level select was given '" + level + "', not a level number");
    return;
  }
  SavedData* saved = SavedData::instance.get();
  if (saved) {
    saved->SetLevelNumber(number);
    saved->SetSavedScene(level);
    saved->IncreaseLevelNumberEndless();
  } else {
    // Without SavedData the pick is written straight to the stored keys.
    PlayerPrefs::SetInt("LevelNumber", number);
    PlayerPrefs::SetString("SavedScene", level);
  }
  if (GameObject* p = panel.get()) p->SetActive(false);
  SceneLoader::Load(level);
}
