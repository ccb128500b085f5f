/*
 * Creates the screens canvas, builds each panel on it and then hands the panels to the UIManager,
 * which holds them as plain object references. Panels come before the buttons that open them,
 * since each button is given its finished panel. The HUD is joined last and is optional.
 */
#include "game/scenes/ScreensPrefab.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/ui/EventSystem.h"
#include "game/scenes/LevelSelectPrefab.h"
#include "game/scenes/PanelsPrefab.h"
#include "game/scenes/ShopPrefab.h"
#include "game/ui/UiElements.h"
#include "game/core/InGame.h"
#include "game/ui/HammerShop.h"
#include "game/ui/LevelCompleted.h"
#include "game/ui/LevelFailed.h"
#include "game/ui/LevelSelect.h"
#include "game/ui/PanelNewHammer.h"
#include "game/ui/PanelRating.h"
#include "game/ui/SaveNotice.h"
#include "game/ui/UIManager.h"

using namespace engine;

UIManager* ScreensPrefab::Build(int levelCount, InGame* hud) {
  EventSystem::current();
  RectTransform* canvas = UiElements::Canvas("Screens Canvas", 1);
  auto* ui = canvas->gameObject()->AddComponent<UIManager>();

  // Later children draw on top: the claim panel over the completed panel, the counter over all.
  LevelCompleted* completed = PanelsPrefab::BuildLevelCompleted(canvas);
  PanelNewHammer* claim = PanelsPrefab::BuildNewHammer(canvas);
  // The completed panel needs a link to the claim panel, which is built after it to draw above it,
  // so the link is set here.
  completed->m_PanelNewHammer = claim;
  LevelFailed* failed = PanelsPrefab::BuildLevelFailed(canvas);
  HammerShop* shop = ShopPrefab::Build(canvas);
  LevelSelect* select = LevelSelectPrefab::Build(canvas, levelCount);
  PanelRating* rating = PanelsPrefab::BuildRating(canvas);

  ui->levelcompleteObj = completed->gameObject();
  ui->levelfailObj = failed->gameObject();
  ui->revivePanel = failed->panelRevive;
  ui->retryPanel = failed->panelRetry;
  ui->m_PanelRating = rating->gameObject();
  ui->totalDiamondsTxt =
      UiElements::DiamondCount("Wallet", canvas, {{1, 1}, {-340, -80}, {300, 100}, {0, 0.5f}}, 64);
  SaveNotice::Attach(canvas);

  // With no HUD given or found, the screens are still returned, but ingameObj and ButtonShop stay
  // unset and neither opening button is made.
  if (!hud) hud = FindObjectOfType<InGame>();
  if (hud) {
    ui->ingameObj = hud->gameObject();
    if (GameObject* start = hud->tapStartPanel.get()) {
      RectTransform* screen = RectTransform::Of(start);
      ui->ButtonShop = ShopPrefab::BuildButton(screen, shop);
      LevelSelectPrefab::BuildButton(screen, select);
    }
  }
  return ui;
}
