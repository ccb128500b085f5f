/*
 * Runs the panel of a lost run. Start shows either the revive or the retry sub-panel, depending on
 * whether a rewarded video is ready, while OpeningSequence animates the title, the smiley and the
 * buttons. Revive leads through the video's callback to OnSuccess, which sets the hero running
 * again and passes control to UIManager in the same scene. Retry reloads the scene instead and
 * then asks for an interstitial.
 */
#include "game/ui/LevelFailed.h"

#include "engine/core/SceneManager.h"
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
#include "game/player/PlayerManager.h"
#include "game/ui/Haptics.h"
#include "game/ui/SceneLoader.h"
#include "game/ui/SoundHapticManager.h"
#include "game/ui/UIManager.h"

using namespace engine;

void LevelFailed::Awake() {
  instance = this;
  if (Image* smiley = simlyImg.get(); smiley && !smilies.empty())
    smiley->sprite = smilies[static_cast<size_t>(Random::Range(0, static_cast<int>(smilies.size())))];
  if (SoundHapticManager* shm = GameEssentials::Sounds()) shm->PlayLevelFailSound();
}

void LevelFailed::OnEnable() {
  AnalysticManager::Instance()->LogLoseLevel(SavedData::ReadInt("LevelNumberEndless"));
}

void LevelFailed::Start() {
  // retry2 is left out of the shrinking: OpeningSequence grows back just revive and retry, so
  // retry2 would stay invisible at scale zero.
  for (Button* b : {retry.get(), revive.get()})
    if (b) b->transform()->SetLocalScale(Vector3(0, 0, 0));
  // Both retry buttons share one handler, so they behave alike in either sub-panel.
  for (Button* b : {retry.get(), retry2.get()})
    if (b) b->onClick.AddListener(this, [this] { Retry(); });
  if (Button* b = revive.get()) b->onClick.AddListener(this, [this] { Revive(); });
  StartCoroutine(OpeningSequence());
  MaxMediationManager* ads = MaxMediationManager::instance.get();
  // A missing ad manager counts as no video. The two sub-panels get opposite values, so this
  // choice shows exactly one of them, and a video that becomes ready later does not change it.
  const bool offer = ads && ads->IsRewardAdsReady();
  if (GameObject* p = panelRevive.get()) p->SetActive(offer);
  if (GameObject* p = panelRetry.get()) p->SetActive(!offer);
}

Coroutine LevelFailed::OpeningSequence() {
  if (Image* title = youloose.get())
    title->transform()->DOScale(Vector3(1, 1, 1), 0.25f).SetEase(Ease::Linear);
  co_await WaitForSeconds{0.2f};
  if (Image* smiley = simlyImg.get()) {
    smiley->transform()->DOScale(Vector3(1, 1, 1), 0.35f).SetEase(Ease::OutElastic);
    smiley->transform()->DORotate(Vector3(0, 0, 0), 0.35f).SetEase(Ease::OutElastic);
  }
  co_await WaitForSeconds{0.1f};
  // Whether or not a video is ready: its sub-panel may be hidden.
  if (Button* button = revive.get()) {
    // The pulse waits for the first tween so that the two do not compete for the scale, and the
    // Ref guards against a button destroyed in between.
    Ref<Transform> pulse = button->transform();
    button->transform()->DOScale(1.0f, 0.5f).SetEase(Ease::OutBack).OnComplete([pulse] {
      if (Transform* t = pulse.get()) t->DOScale(1.1f, 0.5f).SetLoops(-1, LoopType::Yoyo);
    });
  }
  co_await WaitForSeconds{2.0f};
  if (Button* button = retry.get()) {
    button->gameObject()->SetActive(true);
    button->transform()->DOScale(1.0f, 0.5f).SetEase(Ease::OutBack);
  }
}

void LevelFailed::Revive() {
  Haptics::Click();
  Log::Info("Show Reward Revive");
  MaxMediationManager* ads = MaxMediationManager::instance.get();
  if (!ads) {
    Log::Warning("No ad manager: the revive video cannot be shown");
    return;
  }
  // The Ref lets a callback that arrives after the panel is destroyed do nothing. A failed video
  // changes nothing either, since OnFailed is empty, and the panel stays as it was.
  Ref<LevelFailed> self = this;
  ads->ShowRewardedAd(
      [self] {
        if (self) self->OnSuccess();
      },
      [self] {
        if (self) self->OnFailed();
      },
      WatchVideoRewardType::REVIVE);
}

void LevelFailed::OnSuccess() {
  GameMaster* master = GameMaster::instance.get();
  // GameMaster's hero comes first, with the global instance as the fallback when there is no
  // master or it holds no hero.
  PlayerManager* hero =
      master && master->playerManager ? master->playerManager.get() : PlayerManager::instance.get();
  if (hero) {
    hero->ToInvunable();  // 1 s in which obstacles do no harm
    // Control state and animation state are separate fields, so both are set to keep the movement
    // and the picture in step.
    hero->myPCS = PlayerManager::PlayerControllerState::Movement;
    hero->myPAS = PlayerManager::PlayerAnimationState::Running;
  }
  // Called even when no hero was found, so the UI still leaves the failure panel's flow.
  if (UIManager* ui = UIManager::instance.get()) ui->Revive();
}

void LevelFailed::Retry() {
  // The counterpart of LevelCompleted, which sets this flag to true on the way out of a won level.
  if (SavedData* saved = SavedData::instance.get()) saved->enableShowRate = false;
  Haptics::Click();
  Log::Info("Show Inter Retry");
  // Without a SceneLoader instance the active scene's own name is used, so a level opened on its
  // own can be retried too.
  const std::string scene = SceneLoader::instance ? SceneLoader::instance->GetCurrentSceneByName()
                                                  : SceneManager::GetActiveScene().name;
  SceneLoader::Load(scene);
  if (MaxMediationManager* ads = MaxMediationManager::instance.get()) ads->ShowInterstitial();
  AnalysticManager::Instance()->LogNextButton();
  AnalysticManager::Instance()->TrackEvent("af_inters_ad_eligible");
}
