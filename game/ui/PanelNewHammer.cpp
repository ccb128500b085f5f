/*
 * Offers the newly unlocked hammer in exchange for a rewarded video. The caller runs Setup with
 * the id and then activates the panel, whose OnEnable starts the wait for the skip button. A
 * watched video saves and equips the hammer and announces it; claim and skip both finish in
 * OnClose.
 */
#include "game/ui/PanelNewHammer.h"

#include "engine/core/Required.h"
#include "engine/platform/Log.h"
#include "game/ads/MaxMediationManager.h"
#include "game/core/EventManager.h"
#include "game/core/SavedData.h"
#include "game/ui/HammerSprites.h"
#include "game/core/EventNames.h"

using namespace engine;

PanelNewHammer::PanelNewHammer() {
  RegisterMethod(kShowSkipButton, [this] { ShowSkipButton(); });
}

void PanelNewHammer::Awake() {
  using engine::Required;
  if (auto* b = Required::Get(m_ButtonClaim, "PanelNewHammer", "m_ButtonClaim"))
    b->onClick.AddListener(this, [this] { OnWatchToClaimHammer(); });
  if (auto* b = Required::Get(m_ButtonSkip, "PanelNewHammer", "m_ButtonSkip")) b->onClick.AddListener(this, [this] { OnClose(); });
}

void PanelNewHammer::OnEnable() { Invoke(kShowSkipButton, 2.0f); }

std::shared_ptr<Sprite> PanelNewHammer::GetHammerSprite(int id) const {
  return HammerSprites::Find(m_HammerSprites, id);
}

void PanelNewHammer::Setup(int id) {
  m_NewHammerID = id;
  if (Image* picture = m_ImageNewHammer.get()) picture->sprite = GetHammerSprite(id);
  // Hidden until the call scheduled by OnEnable shows it 2 s after activation.
  if (Button* skip = m_ButtonSkip.get()) skip->gameObject()->SetActive(false);
}

void PanelNewHammer::ShowSkipButton() {
  if (Button* skip = m_ButtonSkip.get()) skip->gameObject()->SetActive(true);
}

void PanelNewHammer::OnWatchToClaimHammer() {
  MaxMediationManager* ads = MaxMediationManager::instance.get();
  if (!ads) {
    Log::Warning("No ad manager: the new hammer cannot be claimed by video");
    return;
  }
  // With no failure callback, an unfinished video leaves the panel open for another try or a skip.
  Ref<PanelNewHammer> self = this;
  ads->ShowRewardedAd(
      [self] {
        if (self) self->OnWatchSuccess();
      },
      nullptr, WatchVideoRewardType::NEW_HAMMER);
}

void PanelNewHammer::OnWatchSuccess() {
  if (SavedData* saved = SavedData::instance.get()) {
    saved->OwnedHammer(m_NewHammerID);
    saved->EquipHammer(m_NewHammerID);
  }
  // Sent after the save, so listeners that read the equipped hammer find the new one.
  EventManager::TriggerEvent(EventNames::UpdateHammer);
  OnClose();
}

void PanelNewHammer::OnClose() {
  // -1 clears the candidate, so LevelCompleted::Setup draws another on its next run, whether this
  // hammer was claimed or skipped.
  if (SavedData* saved = SavedData::instance.get()) saved->SetCurrentNewHammer(-1);
  gameObject()->SetActive(false);
}
