/*
 * Drives the panel of a won level along two paths that run side by side. Start hides the buttons
 * and launches OpeningSequence, which grows them back according to whether a rewarded video is
 * ready. Setup moves the saved hammer progress on by one step and raises IsEnableFillUnlock;
 * Update then animates the bar up to FillUnlockMax and, at a full bar, schedules the claim panel.
 * Next and a watched bonus video both end in LoadNextLevel. SavedData, GameMaster and the ad
 * manager may each be absent, so they are tested before use.
 */
#include "game/ui/LevelCompleted.h"

#include <string>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/DOTween.h"
#include "game/ads/MaxMediationManager.h"
#include "game/analytics/AnalysticManager.h"
#include "game/core/GameEssentials.h"
#include "game/core/GameMaster.h"
#include "game/core/SavedData.h"
#include "game/ui/HammerSprites.h"
#include "game/ui/Haptics.h"
#include "game/ui/PanelNewHammer.h"
#include "game/ui/SceneLoader.h"
#include "game/ui/SoundHapticManager.h"

using namespace engine;

namespace {

void Show(Component* c, bool value) {
  if (c) c->gameObject()->SetActive(value);
}

void SetScale(Component* c, float scale) {
  if (c) c->transform()->SetLocalScale(Vector3(scale, scale, scale));
}

}  // namespace

LevelCompleted::LevelCompleted() {
  // Invoke finds its target by name, so both names have to be registered before Update schedules
  // them.
  RegisterMethod(kShowUnlockPanel, [this] { ShowUnlockPanel(); });
  RegisterMethod(kShowWatchButton, [this] { ShowWatchButton(); });
}

void LevelCompleted::Awake() {
  instance = this;
  // With an empty list the image keeps the sprite it already has.
  if (Image* smiley = simlyImg.get(); smiley && !smilies.empty())
    smiley->sprite = smilies[static_cast<size_t>(Random::Range(0, static_cast<int>(smilies.size())))];
  if (SoundHapticManager* shm = GameEssentials::Sounds()) shm->PlayLevelCompleteSound();
}

void LevelCompleted::OnEnable() {
  // Before the switcher advances the counters: the level just won.
  AnalysticManager::Instance()->LogWinLevel(PlayerPrefs::GetInt("LevelNumberEndless", 1));
}

std::shared_ptr<Sprite> LevelCompleted::GetHammerSprite(int id) const {
  return HammerSprites::Find(m_HammerSprites, id);
}

// Saves the new progress at once and leaves the bar at the old value for Update to animate.
// Calling it again moves the progress on by another step, so it belongs to one win.
void LevelCompleted::Setup() {
  SavedData* saved = SavedData::instance.get();
  if (!saved) return;
  // A negative id means that no candidate is stored. A stored one is kept from win to win, so the
  // steps add up for the same hammer.
  const bool stored = saved->GetCurrentNewHammer() >= 0;
  m_NewHammerID = stored ? saved->GetCurrentNewHammer() : saved->GetRandomNewHammer();

  // A fill that reached 100 was cut short (the app ended before the bar finished): the candidate
  // keeps its unlock, the progress starts again, and a new candidate is drawn.
  const int before = saved->GetNewHammerProgress();
  // Update zeroes the progress only when the bar is full, so a value above 99 here shows that the
  // last fill never got that far.
  if (m_NewHammerID >= 1 && before > 99) {
    Log::Warning("New-hammer progress " + std::to_string(before) + " left over from an unfinished fill; " +
                 "hammer " + std::to_string(m_NewHammerID) + " stays unlocked and the progress starts again");
    if (stored) {
      saved->UnlockHammer(m_NewHammerID);
      saved->SetCurrentNewHammer(-1);
      m_NewHammerID = saved->GetRandomNewHammer();
    }
    saved->SetNewHammerProgress(0);
  }

  // An id below 1 leaves nothing to unlock: the group is hidden and Update has no bar to move.
  if (m_NewHammerID < 1) {
    if (GameObject* group = m_HammerGroup.get()) group->SetActive(false);
    IsEnableFillUnlock = false;
    return;
  }
  saved->SetCurrentNewHammer(m_NewHammerID);
  std::shared_ptr<Sprite> picture = GetHammerSprite(m_NewHammerID);
  if (Image* image = m_ImageNewHammer.get()) image->sprite = picture;
  if (Image* image = m_ImageNewHammerBlack.get()) image->sprite = picture;

  const int progress = saved->GetNewHammerProgress();
  // The bar starts from the progress before this win, for example 0.33, while FillUnlockMax below
  // becomes 0.66.
  if (Image* image = m_ImageNewHammer.get()) image->SetFillAmount(static_cast<float>(progress) / 100.0f);
  // Three steps of 33 would end at 99, so the step from 66 adds 34 and lands on exactly 100, the
  // value that the unlock test below compares with.
  saved->AddNewHammerProgress(progress == 66 ? 34 : 33);  // 0, 33, 66, 100
  const int now = saved->GetNewHammerProgress();
  // The unlock is saved before the animation, so closing the app while the bar fills does not lose
  // it.
  if (now == 100) saved->UnlockHammer(m_NewHammerID);

  FillUnlockMax = static_cast<float>(now) / 100.0f;
  // The exact float comparison holds because 100 / 100.0f is exactly 1; the earlier steps give
  // 0.33 and 0.66.
  if (FillUnlockMax == 1) Show(x3RewardButton.get(), false);  // back with ShowWatchButton
  if (GameObject* group = m_HammerGroup.get()) group->SetActive(true);
  IsEnableFillUnlock = true;
}

void LevelCompleted::Start() {
  // The buttons start at scale zero because OpeningSequence grows them from nothing.
  SetScale(nextBtn.get(), 0);
  SetScale(nextButtonNoAds.get(), 0);
  SetScale(x3RewardButton.get(), 0);
  if (Button* b = nextButtonNoAds.get()) b->onClick.AddListener(this, [this] { Next(); });
  if (Button* b = nextBtn.get()) b->onClick.AddListener(this, [this] { Next(); });
  if (Button* b = x3RewardButton.get()) b->onClick.AddListener(this, [this] { X3Reward(); });
  GameMaster* master = GameMaster::instance.get();
  // Ten diamonds are shown for each one counted in the level: 7 collected gives "+70". Without a
  // GameMaster the label reads "+0".
  diamondCount = master ? master->diamondsCount * 10 : 0;
  if (Text* label = m_TextOrigin.get()) label->text = "+" + std::to_string(diamondCount);
  StartCoroutine(OpeningSequence());
}

Coroutine LevelCompleted::OpeningSequence() {
  if (Image* title = youwin.get()) title->transform()->DOScale(Vector3(1, 1, 1), 0.25f).SetEase(Ease::Linear);
  co_await WaitForSeconds{0.2f};
  if (Image* smiley = simlyImg.get()) {
    smiley->transform()->DOScale(Vector3(1, 1, 1), 0.25f).SetEase(Ease::OutElastic);
    smiley->transform()->DORotate(Vector3(0, 0, 0), 0.25f).SetEase(Ease::OutElastic);
  }
  co_await WaitForSeconds{0.1f};
  MaxMediationManager* ads = MaxMediationManager::instance.get();
  // Readiness is read once, about 0.3 s after the start. Without a video, the separate no-ads
  // button replaces both the bonus button and the delayed next button.
  if (!ads || !ads->IsRewardAdsReady()) {
    Show(x3RewardButton.get(), false);
    Show(nextBtn.get(), false);
    if (Button* next = nextButtonNoAds.get()) {
      next->gameObject()->SetActive(true);
      next->transform()->DOScale(1.0f, 0.5f).SetEase(Ease::OutBack);
    }
    co_return;
  }
  if (Button* bonus = x3RewardButton.get()) {
    // The endless pulse between 1.0 and 1.1 starts after the first tween completes, so the two do
    // not both drive the scale. The Ref is tested because the button may be gone by then.
    Ref<Transform> pulse = bonus->transform();
    bonus->transform()->DOScale(1.0f, 0.5f).SetEase(Ease::OutBack).OnComplete([pulse] {
      if (Transform* t = pulse.get()) t->DOScale(1.1f, 0.5f).SetLoops(-1, LoopType::Yoyo);
    });
  }
  // The plain next button appears 2 s after the bonus button starts to grow.
  co_await WaitForSeconds{2.0f};
  if (Button* next = nextBtn.get()) {
    next->gameObject()->SetActive(true);
    next->transform()->DOScale(1.0f, 0.5f).SetEase(Ease::OutBack);
  }
}

void LevelCompleted::Update() {
  if (!IsEnableFillUnlock) return;
  Image* bar = m_ImageNewHammer.get();
  if (!bar) {
    IsEnableFillUnlock = false;
    return;
  }
  // Half the bar per second, whatever the frame rate: a step of 33 points takes about 0.66 s.
  bar->SetFillAmount(bar->fillAmount() + 0.5f * Time::deltaTime);
  if (Text* label = m_TextNewHammerProgress.get())
    label->text = std::to_string(static_cast<int>(bar->fillAmount() * 100)) + "%";
  if (bar->fillAmount() < FillUnlockMax) return;
  IsEnableFillUnlock = false;
  // The last frame can overshoot the target, so the bar is set back to the exact value.
  bar->SetFillAmount(FillUnlockMax);
  if (FillUnlockMax == 1) {
    if (Animator* animator = m_AnimatorNewHammer.get()) animator->SetTrigger("Appear");
    // Clearing the progress here marks the fill as finished; a 100 left in the save is what Setup
    // treats as interrupted.
    if (SavedData* saved = SavedData::instance.get()) saved->SetNewHammerProgress(0);
    // Both delays count from this frame, so the bonus button returns one second after the claim
    // panel opens.
    Invoke(kShowUnlockPanel, 1.0f);
    Invoke(kShowWatchButton, 2.0f);
  }
}

void LevelCompleted::ShowUnlockPanel() {
  if (PanelNewHammer* claim = m_PanelNewHammer.get()) {
    // Setup comes before activation: it hides the skip button, and the panel's OnEnable then
    // starts the delay that brings it back.
    claim->Setup(m_NewHammerID);
    claim->gameObject()->SetActive(true);
  }
}

void LevelCompleted::ShowWatchButton() { Show(x3RewardButton.get(), true); }

void LevelCompleted::LoadNextLevel() {
  const std::string scene = SceneLoader::NextLevelSceneName();
  // std::stoi throws on text that does not begin with a number, so scene names must be level
  // numbers such as "12".
  scenename = std::stoi(scene);
  SceneLoader::Load(scene);
}

void LevelCompleted::Next() {
  Haptics::Click();
  if (SavedData* saved = SavedData::instance.get()) saved->enableShowRate = true;
  LoadNextLevel();
  AnalysticManager::Instance()->LogNextButton();
  AnalysticManager::Instance()->TrackEvent("af_inters_ad_eligible");
}

void LevelCompleted::X3Reward() {
  if (SavedData* saved = SavedData::instance.get()) saved->enableShowRate = true;
  Haptics::Click();
  MaxMediationManager* ads = MaxMediationManager::instance.get();
  if (!ads) {
    Log::Warning("No ad manager: the bonus video cannot be shown");
    return;
  }
  // The video can outlast this panel, so the callbacks hold a Ref and do nothing once the panel is
  // gone.
  Ref<LevelCompleted> self = this;
  ads->ShowRewardedAd(
      [self] {
        if (self) self->OnRewardSuccess();
      },
      [self] {
        if (self) self->OnRewardFailed();
      },
      WatchVideoRewardType::BONUS_GEM);
}

void LevelCompleted::OnRewardSuccess() { StartCoroutine(BonusSequence()); }

// Adds the flat 2000 diamonds to GameMaster's total, so 150 is saved as 2150; diamondCount plays
// no part. If GameMaster or SavedData is absent the bonus is skipped, but the next level still
// loads.
Coroutine LevelCompleted::BonusSequence() {
  Show(nextBtn.get(), false);
  // Blocks a second video during the one-second wait before the level changes.
  if (Button* bonus = x3RewardButton.get()) bonus->interactable = false;
  co_await WaitForSeconds{1.0f};
  GameMaster* master = GameMaster::instance.get();
  if (SavedData* saved = SavedData::instance.get(); saved && master)
    saved->SetTotalDiamonds(master->totalDiamonds + BonusDiamonds);
  LoadNextLevel();
}
