/*
 * Fills the shop's items from the saved data and the equipped skin. Setup does all the work and
 * can be repeated at any time: OnEnable runs it on each showing, and the UpdateShop event runs it
 * while the shop exists.
 */
#include "game/ui/HammerShop.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Required.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/EventManager.h"
#include "game/core/SavedData.h"
#include "game/ui/HammerSprites.h"
#include "game/ui/UIItemHammer.h"
#include "game/core/EventNames.h"

using namespace engine;

namespace {

bool Contains(const std::vector<int>& ids, int id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

void HammerShop::Awake() {
  EventManager::StartListening(EventNames::UpdateShop, Listener(this, &HammerShop::Setup));
  if (engine::Button* close = engine::Required::Get(m_ButtonClose, "HammerShop", "m_ButtonClose"))
    close->onClick.AddListener(this, [this] { gameObject()->SetActive(false); });
}

void HammerShop::OnEnable() { Setup(); }

std::shared_ptr<Sprite> HammerShop::GetHammerSprite(int id) const {
  return HammerSprites::Find(m_HammerSprites, id);
}

void HammerShop::Setup() {
  SavedData* saved = SavedData::instance.get();
  if (!saved) return;
  const int equipped = PlayerPrefs::GetInt("EquippedHammer", 0);
  // Stops at the shorter list, so items beyond the active skins keep whatever they showed before.
  for (size_t i = 0; i < saved->m_ActiveHammers.size() && i < m_UIHammers.size(); ++i) {
    UIItemHammer* item = m_UIHammers[i].get();
    if (!item) continue;
    // The item's place gives the shop order, while the skin id comes from the saved list; the two
    // need not be equal.
    const int id = saved->m_ActiveHammers[i];
    item->SetIcon(id, Price, GetHammerSprite(id));
    item->ActiveSelected(id == equipped);
    item->ActiveLocked(!Contains(saved->m_UnlockedHammers, id));
    item->ActiveOwned(Contains(saved->m_OwnedHammers, id));
    // Comes last, once the selected, locked and owned flags of this pass are all set.
    item->UpdateButtonState();
  }
}
