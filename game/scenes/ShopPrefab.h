#pragma once

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine
class HammerShop;

// The hammer shop: a hidden full-screen panel with a close button and a grid of one item per skin,
// each item two levels below the panel (panel, grid, item), so that using a skin closes the shop.
class ShopPrefab {
 public:
  static constexpr int ItemCount = 8;

  static HammerShop* Build(engine::RectTransform* canvas);
  // The button that opens the shop, with the shop-button marker, under `parent`.
  static engine::GameObject* BuildButton(engine::RectTransform* parent, HammerShop* shop);
};
