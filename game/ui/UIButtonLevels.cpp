/*
 * Wires the button on its own object so that a press activates the level panel, looked up at press
 * time.
 */
#include "game/ui/UIButtonLevels.h"

#include "engine/core/Required.h"
#include "engine/ui/Button.h"

using namespace engine;

void UIButtonLevels::Awake() {
  if (Button* button = Required::Get(GetComponent<Button>(), "UIButtonLevels", "its Button"))
    button->onClick.AddListener(this, [this] {
      if (GameObject* panel = Required::Get(levelSelectPanel, "UIButtonLevels", "levelSelectPanel"))
        panel->SetActive(true);
    });
}
