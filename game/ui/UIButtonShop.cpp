/*
 * Connects its object's button at Awake; the shop panel is fetched on each press and then
 * activated.
 */
#include "game/ui/UIButtonShop.h"

#include "engine/core/Required.h"
#include "engine/ui/Button.h"

using namespace engine;

void UIButtonShop::Awake() {
  if (Button* button = Required::Get(GetComponent<Button>(), "UIButtonShop", "its Button"))
    button->onClick.AddListener(this, [this] {
      if (GameObject* shop = Required::Get(shopPanel, "UIButtonShop", "shopPanel")) shop->SetActive(true);
    });
}
