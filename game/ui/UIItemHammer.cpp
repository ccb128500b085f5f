/*
 * Shows one hammer's state and turns presses into saved changes. The marks are set from outside,
 * and the handlers write to SavedData and then raise an event, so listeners read the new state.
 * Order matters among the setters, because several of them switch the same use button.
 */
#include "game/ui/UIItemHammer.h"

#include <string>

#include "engine/core/Required.h"
#include "engine/core/Transform.h"
#include "game/core/EventManager.h"
#include "game/core/SavedData.h"
#include "game/ui/Haptics.h"
#include "game/core/EventNames.h"

using namespace engine;

void UIItemHammer::Awake() {
  if (Button* buy = Required::Get(m_ButtonUnlockByDiamond, "UIItemHammer", "m_ButtonUnlockByDiamond"))
    buy->onClick.AddListener(this, [this] { OnBuy(); });
  if (Button* use = Required::Get(m_ButtonUse, "UIItemHammer", "m_ButtonUse"))
    use->onClick.AddListener(this, [this] { OnSelectHammer(); });
}

namespace {

void Show(const Ref<GameObject>& go, bool value) {
  if (GameObject* g = go.get()) g->SetActive(value);
}

void Show(Component* c, bool value) {
  if (c) c->gameObject()->SetActive(value);
}

}  // namespace

void UIItemHammer::SetIcon(int id, int cost, const std::shared_ptr<Sprite>& sprite) {
  m_ID = id;
  if (Image* icon = m_Icon.get()) icon->sprite = sprite;
  m_Cost = cost;
  if (Text* label = m_TextCost.get()) label->text = std::to_string(cost);
}

// Passing false shows the use button whatever the lock or ownership, so ActiveLocked and
// ActiveOwned must run afterwards to hide it again where needed.
void UIItemHammer::ActiveSelected(bool value) {
  Show(m_SelectedImage, value);
  Show(m_UsingText, value);
  Show(m_ButtonUse.get(), !value);
}

void UIItemHammer::ActiveLocked(bool value) {
  IsLocked = value;
  if (value) {
    // Painting the picture black leaves only its outline visible.
    if (Image* icon = m_Icon.get()) icon->SetColor(Color(0, 0, 0, 1));
    Show(m_ButtonUnlockByDiamond.get(), false);
    Show(m_ButtonUse.get(), false);
  } else if (Image* icon = m_Icon.get()) {
    icon->SetColor(Color::FromBytes(255, 235, 4));
  }
}

void UIItemHammer::ActiveOwned(bool value) {
  IsOwned = value;
  Show(m_LockedImage, !value);
  // Owning an item does not show the use button here; that is left to ActiveSelected.
  if (!value) Show(m_ButtonUse.get(), false);
}

// Reads the cost and both flags, so run it after they are set. An item that is unlocked but too
// expensive keeps its buy button visible, only not pressable.
void UIItemHammer::UpdateButtonState() {
  Button* buy = m_ButtonUnlockByDiamond.get();
  if (!buy) return;
  buy->gameObject()->SetActive(!IsOwned && !IsLocked);
  SavedData* saved = SavedData::instance.get();
  buy->interactable = saved && saved->IsEnoughDiamond(m_Cost);
}

// Does not compare cost and balance itself; UpdateButtonState does that by making the button
// pressable or not. The item's own flags stay unchanged until someone sets them again.
void UIItemHammer::OnBuy() {
  Haptics::Click();
  if (SavedData* saved = SavedData::instance.get()) {
    saved->ConsumeDiamond(m_Cost);
    saved->OwnedHammer(m_ID);
  }
  EventManager::TriggerEvent(EventNames::UpdateShop);
}

void UIItemHammer::OnSelectHammer() {
  Haptics::Click();
  if (SavedData* saved = SavedData::instance.get()) saved->EquipHammer(m_ID);
  EventManager::TriggerEvent(EventNames::UpdateHammer);
  // The item sits two levels below the shop panel: closing that closes the shop.
  Transform* parent = transform()->parent();
  if (Transform* shop = parent ? parent->parent() : nullptr) shop->gameObject()->SetActive(false);
}
