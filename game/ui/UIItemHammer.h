/*
 * Holds the widgets and state of one shop entry. The id and cost given to SetIcon are used later
 * by the buy and use presses, so it has to run before the item can be used.
 */
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

// One item of the hammer shop: the skin's picture, its price, its marks and the buy and use buttons.
class UIItemHammer : public engine::Behaviour {
 public:
  int m_ID = 0;
  engine::Ref<engine::Image> m_Icon;
  engine::Ref<engine::Text> m_TextCost;
  engine::Ref<engine::GameObject> m_SelectedImage;
  // Follows ownership rather than the lock: it shows on an unlocked item too until that is bought.
  engine::Ref<engine::GameObject> m_LockedImage;
  engine::Ref<engine::GameObject> m_UsingText;
  engine::Ref<engine::Button> m_ButtonUnlockByDiamond;
  engine::Ref<engine::Button> m_ButtonUse;
  std::vector<std::shared_ptr<engine::Sprite>> m_BGSprites;
  int m_Cost = 0;

  void Awake() override;
  void SetIcon(int id, int cost, const std::shared_ptr<engine::Sprite>& sprite);
  void ActiveSelected(bool value);
  void ActiveLocked(bool value);
  void ActiveOwned(bool value);
  void UpdateButtonState();
  void OnSelectHammer();
  void OnBuy();

  bool isLocked() const { return IsLocked; }
  bool isOwned() const { return IsOwned; }

 private:
  // Both flags must be false for the buy button to show.
  bool IsLocked = false;
  bool IsOwned = false;
};
