/*
 * Lays out the level-select panel and the button that opens it. Build hangs the grid on a
 * full-screen panel, gives the buttons to the panel's LevelSelect in level order and leaves the
 * panel hidden. BuildButton needs that LevelSelect, so it is called after Build.
 */
#include "game/scenes/LevelSelectPrefab.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/ui/LevelSelect.h"
#include "game/ui/UIButtonLevels.h"
#include "game/ui/UiElements.h"

using namespace engine;

namespace {

using UI = UiElements;

constexpr int kColumns = 5;

}  // namespace

LevelSelect* LevelSelectPrefab::Build(RectTransform* canvas, int levelCount) {
  RectTransform* panel = UI::FullScreen("LevelSelect", canvas);
  UI::Backdrop("Dim", panel, Color(0, 0, 0, 0.6f));
  auto* select = panel->gameObject()->AddComponent<LevelSelect>();
  select->panel = panel->gameObject();

  RectTransform* grid = UI::Picture("Levels", panel, {{0.5f, 0.5f}, {0, 20}, {960, 1440}},
                                    Color(1, 1, 1, 0.97f), "ui-panel", true)
                            ->rectTransform();
  UI::Label("Title", grid, {{0.5f, 1}, {0, 60}, {900, 120}}, "LEVELS", 90);
  // The cells shrink with the number of rows, so any number of levels fits the card.
  const int rows = std::max(1, (levelCount + kColumns - 1) / kColumns);
  // Rows are 180 high up to seven rows; 40 levels need eight, so the height drops to 1400 / 8 =
  // 175.
  const float cell = std::min(180.0f, 1400.0f / static_cast<float>(rows));
  for (int i = 0; i < levelCount; ++i) {
    // Column 0 lands at (0 - 2) * 180 = -360 and column 4 at 360, so the grid is centred on the
    // card.
    const float x = (static_cast<float>(i % kColumns) - (kColumns - 1) / 2.0f) * 180.0f;
    const float y = -70.0f - cell * (0.5f + static_cast<float>(i / kColumns));
    Button* button = UI::TextButton("Level" + std::to_string(i + 1), grid,
                                    {{0.5f, 1}, {x, y}, {170, cell - 10}}, Color(0.2f, 0.55f, 1), "", 0);
    UI::Label("Label", button, {{0.5f, 0.5f}, {0, 0}, {170, cell - 10}}, "", 34);
    // The position in this list is the level's number minus one, so the buttons must be added in
    // order.
    select->m_Levels.emplace_back(button);
  }

  Button* close = UI::TextButton("CloseLevels", panel, {{0, 1}, {40, -60}, {240, 110}, {0, 1}},
                                 Color(0.55f, 0.58f, 0.66f), "CLOSE", 52);
  select->m_ButtonClose = close;
  panel->gameObject()->SetActive(false);
  return select;
}

GameObject* LevelSelectPrefab::BuildButton(RectTransform* parent, LevelSelect* select) {
  Button* button = UI::TextButton("ButtonLevels", parent, {{0, 1}, {40, -190}, {240, 110}, {0, 1}},
                                  Color(0.2f, 0.55f, 1), "LEVELS", 52);
  // The LevelSelect sits on the panel itself, so its object is the one to show.
  button->gameObject()->AddComponent<UIButtonLevels>()->levelSelectPanel = select->gameObject();
  return button->gameObject();
}
