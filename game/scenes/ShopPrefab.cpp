/*
 * Lays out the shop as a dimmed full-screen panel holding a two-column grid of items, and fills in
 * the references that HammerShop and each UIItemHammer work with. Build leaves the panel inactive,
 * and BuildButton makes a separate button that keeps a reference to it. The shop must therefore
 * exist before its button.
 */
#include "game/scenes/ShopPrefab.h"

#include "engine/core/GameObject.h"
#include "game/art/ArtSprites.h"
#include "game/ui/UiElements.h"
#include "game/ui/HammerShop.h"
#include "game/ui/UIButtonShop.h"
#include "game/ui/UIItemHammer.h"

using namespace engine;

namespace {

using UI = UiElements;

const Color kInk{0.15f, 0.16f, 0.3f};

UIItemHammer* Item(RectTransform* grid, int index) {
  // Items fill the grid row by row: index 5 gives column 1 and row 2, so x = 215 and y = -160 -
  // 660 = -820. With eight items the last row is centred at -1150, inside the grid's height of
  // 1440.
  const int column = index % 2, row = index / 2;
  RectTransform* rect =
      UI::Picture("Item" + std::to_string(index), grid,
                  {{0.5f, 1}, {column == 0 ? -215.0f : 215.0f, -160.0f - row * 330.0f}, {400, 310}},
                  Color(0.93f, 0.95f, 1), "ui-panel")
          ->rectTransform();
  auto* item = rect->gameObject()->AddComponent<UIItemHammer>();
  item->m_Icon = UI::Picture("Icon", rect, {{0.5f, 0.5f}, {0, 30}, {200, 200}}, Color::white());

  // As large as the card and made after the icon, so it tints both; the low alpha keeps the icon
  // visible.
  Image* selected = UI::Picture("Selected", rect, {{0.5f, 0.5f}, {0, 0}, {400, 310}},
                                Color(0.2f, 0.78f, 0.35f, 0.35f), "ui-panel");
  item->m_SelectedImage = selected->gameObject();
  item->m_UsingText =
      UI::Label("Using", rect, {{0.5f, 0}, {0, 50}, {360, 70}}, "USING", 48, TextAnchor::MiddleCenter, kInk)
          ->gameObject();
  Image* locked =
      UI::Picture("Locked", rect, {{1, 1}, {-45, -45}, {60, 60}}, Color(0.4f, 0.4f, 0.45f), "ui-circle");
  item->m_LockedImage = locked->gameObject();

  // The buy button, the use button and the "USING" text share one spot at the foot of the card, so
  // only one of them should show at a time. This label is empty because the diamond count below
  // fills it.
  Button* buy = UI::TextButton("Buy", rect, {{0.5f, 0}, {0, 50}, {300, 80}}, Color(0.2f, 0.55f, 1), "", 0);
  item->m_TextCost = UI::DiamondCount("Cost", buy, {{0.5f, 0.5f}, {-20, 0}, {220, 70}}, 44);
  item->m_ButtonUnlockByDiamond = buy;

  Button* use =
      UI::TextButton("Use", rect, {{0.5f, 0}, {0, 50}, {300, 80}}, Color(0.2f, 0.78f, 0.35f), "USE", 48);
  item->m_ButtonUse = use;
  return item;
}

}  // namespace

HammerShop* ShopPrefab::Build(RectTransform* canvas) {
  RectTransform* panel = UI::FullScreen("HammerShop", canvas);
  UI::Backdrop("Dim", panel, Color(0, 0, 0, 0.6f));
  auto* shop = panel->gameObject()->AddComponent<HammerShop>();
  // Sprites are added in id order and the items below in the same order, so one index means the
  // same hammer in both lists.
  for (int id = 0; id < ItemCount; ++id)
    shop->m_HammerSprites.push_back(UI::SpriteNamed(ArtSprites::HammerPictureName(id)));

  RectTransform* grid = UI::Picture("Items", panel, {{0.5f, 0.5f}, {0, 20}, {920, 1440}},
                                    Color(1, 1, 1, 0.97f), "ui-panel", true)
                            ->rectTransform();
  UI::Label("Title", grid, {{0.5f, 1}, {0, 60}, {900, 120}}, "HAMMERS", 90);
  for (int i = 0; i < ItemCount; ++i) shop->m_UIHammers.emplace_back(Item(grid, i));

  Button* close = UI::TextButton("CloseShop", panel, {{0, 1}, {40, -60}, {240, 110}, {0, 1}},
                                 Color(0.55f, 0.58f, 0.66f), "CLOSE", 52);
  shop->m_ButtonClose = close;
  // Hidden only after everything is built and linked.
  panel->gameObject()->SetActive(false);
  return shop;
}

GameObject* ShopPrefab::BuildButton(RectTransform* parent, HammerShop* shop) {
  Button* button = UI::TextButton("ButtonShop", parent, {{0, 1}, {40, -60}, {240, 110}, {0, 1}},
                                  Color(1, 0.55f, 0.15f), "SHOP", 52);
  // The marker stores the panel's object, not the HammerShop component.
  button->gameObject()->AddComponent<UIButtonShop>()->shopPanel = shop->gameObject();
  return button->gameObject();
}
