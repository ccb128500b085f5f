/*
 * Runs the game's interstitial, rewarded and banner ads through the static MediationSdk calls.
 * Start initialises the SDK, and its initialised event leads to the ad event subscriptions, the
 * first loads and the banner. From then on the handlers keep ads coming: a failed load schedules a
 * delayed retry by method name, while a dismissed or undisplayable ad is replaced at once. A
 * rewarded request leaves its callbacks and m_IsWatchSuccess in members that the reward and hidden
 * handlers read later, so one request is tracked at a time.
 */
#include "game/ads/MaxMediationManager.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Color.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/ads/house/OrlekGames.h"
#include "game/analytics/AnalysticManager.h"
#include "game/core/EventManager.h"
#include "game/core/SavedData.h"
#include "sdk/ads/MediationSdk.h"

using engine::Application;
using engine::Log;
using engine::RuntimePlatform;
using engine::Settings;
using sdk::MediationSdk;

MaxMediationManager::MaxMediationManager()
    : MaxSdkKey(Settings::GetString("ads.maxSdkKey")),
      InterstitialAdUnitId(Settings::GetString("ads.interstitialAdUnitId")),
      RewardedAdUnitId(Settings::GetString("ads.rewardedAdUnitId")),
      BannerAdUnitId(Settings::GetString("ads.bannerAdUnitId")),
      isTest(Settings::GetBool("ads.isTest", false)) {
  // The load-failure handlers pass these same constants to Invoke for their delayed retries, so a
  // loader retried by name has to be registered here.
  RegisterMethod(kLoadInterstitial, [this] { LoadInterstitial(); });
  RegisterMethod(kLoadRewardedAd, [this] { LoadRewardedAd(); });
}

void MaxMediationManager::Awake() { instance = this; }

void MaxMediationManager::Start() {
  // Subscribed before InitializeSdk, so the event is caught even if it is raised during that call.
  // The key is also set first, because initialisation needs it.
  MediationSdk::Callbacks().OnSdkInitializedEvent.Subscribe(this, [this] { OnSdkInitialized(); });
  MediationSdk::SetSdkKey(MaxSdkKey);
  MediationSdk::InitializeSdk();
}

// Runs once the SDK reports itself ready; no ad is requested by Start itself.
void MaxMediationManager::OnSdkInitialized() {
  Log::Info("MAX SDK Initialized");
  InitializeInterstitialAds();
  InitializeRewardedAds();
  InitializeBannerAds();
}

void MaxMediationManager::InitializeInterstitialAds() {
  auto& events = MediationSdk::Callbacks().Interstitial;
  events.OnAdLoadedEvent.Subscribe(this, [this](const std::string& unit, const sdk::MediationAdInfo& info) {
    OnInterstitialLoadedEvent(unit, info);
  });
  events.OnAdLoadFailedEvent.Subscribe(this, [this](const std::string& unit, const sdk::MediationErrorInfo& error) {
    OnInterstitialLoadFailedEvent(unit, error);
  });
  events.OnAdDisplayFailedEvent.Subscribe(
      this, [this](const std::string& unit, const sdk::MediationErrorInfo& error, const sdk::MediationAdInfo& info) {
        OnInterstitialDisplayFailedEvent(unit, error, info);
      });
  events.OnAdHiddenEvent.Subscribe(this, [this](const std::string& unit, const sdk::MediationAdInfo& info) {
    OnInterstitialHiddenEvent(unit, info);
  });
  events.OnAdDisplayedEvent.Subscribe(this, [this](const std::string& unit, const sdk::MediationAdInfo& info) {
    OnInterstitialDisplayedEvent(unit, info);
  });
  // The first load comes after the subscriptions, so its outcome reaches the handlers. Later loads
  // are started by those handlers: after a delay when loading fails, at once when an ad is hidden
  // or cannot be displayed.
  LoadInterstitial();
}

// Follows the interstitial pattern with two more events, click and reward. The reward has its own
// event because a hidden video says nothing about whether it was watched far enough to be paid.
void MaxMediationManager::InitializeRewardedAds() {
  auto& events = MediationSdk::Callbacks().Rewarded;
  events.OnAdLoadedEvent.Subscribe(this, [this](const std::string& unit, const sdk::MediationAdInfo& info) {
    OnRewardedAdLoadedEvent(unit, info);
  });
  events.OnAdLoadFailedEvent.Subscribe(this, [this](const std::string& unit, const sdk::MediationErrorInfo& error) {
    OnRewardedAdLoadFailedEvent(unit, error);
  });
  events.OnAdDisplayFailedEvent.Subscribe(
      this, [this](const std::string& unit, const sdk::MediationErrorInfo& error, const sdk::MediationAdInfo& info) {
        OnRewardedAdDisplayFailedEvent(unit, error, info);
      });
  events.OnAdDisplayedEvent.Subscribe(this, [this](const std::string& unit, const sdk::MediationAdInfo& info) {
    OnRewardedAdDisplayedEvent(unit, info);
  });
  events.OnAdClickedEvent.Subscribe(this, [this](const std::string& unit, const sdk::MediationAdInfo& info) {
    OnRewardedAdClickedEvent(unit, info);
  });
  events.OnAdHiddenEvent.Subscribe(this, [this](const std::string& unit, const sdk::MediationAdInfo& info) {
    OnRewardedAdHiddenEvent(unit, info);
  });
  events.OnAdReceivedRewardEvent.Subscribe(
      this, [this](const std::string& unit, const sdk::MediationReward& reward, const sdk::MediationAdInfo& info) {
        OnRewardedAdReceivedRewardEvent(unit, reward, info);
      });
  LoadRewardedAd();
}

void MaxMediationManager::InitializeBannerAds() {
  // Created hidden; ShowBanner shows it.
  MediationSdk::CreateBanner(BannerAdUnitId, sdk::BannerPosition::BottomCenter);
  MediationSdk::SetBannerBackgroundColor(BannerAdUnitId, engine::Color(0, 0, 0, 1));
}

// Attempt 1 gives 2 s, attempt 3 gives 8 s, and attempt 6 and later give 64 s. Without the cap a
// tenth failure in a row would wait 1024 s.
double MaxMediationManager::RetryDelay(int attempt) { return std::pow(2.0, std::min(6, attempt)); }

void MaxMediationManager::LoadInterstitial() { MediationSdk::LoadInterstitial(InterstitialAdUnitId); }
void MaxMediationManager::LoadRewardedAd() { MediationSdk::LoadRewardedAd(RewardedAdUnitId); }

bool MaxMediationManager::IsRewardAdsReady() const { return MediationSdk::IsRewardedAdReady(RewardedAdUnitId); }

// Without a SavedData instance the literal key is used, and a counter that was never saved reads
// as level 1.
int MaxMediationManager::CurrentLevel() {
  SavedData* saved = SavedData::instance.get();
  return engine::PlayerPrefs::GetInt(saved ? saved->levelNumberEndless : std::string("LevelNumberEndless"), 1);
}

// Tries the mediated ad first and falls back to the house ad. The isTest check comes before both,
// so it suppresses the house ad and the analytics events as well.
void MaxMediationManager::ShowInterstitial() {
  if (isTest) return;
  if (MediationSdk::IsInterstitialReady(InterstitialAdUnitId)) {
    MediationSdk::ShowInterstitial(InterstitialAdUnitId);
    AnalysticManager::Instance()->LogShowInter(CurrentLevel());
    return;
  }
  Log::Info("Show Orlek Interstial");
  // Logged whenever no mediated interstitial was ready, whether or not the house ad then appears.
  AnalysticManager::Instance()->LogShowNoAds(CurrentLevel());
  // The house ad shows only when its video is loaded.
  if (Orlek::OrlekGames* house = Orlek::OrlekGames::instance.get()) house->ShowFullAds();
}

void MaxMediationManager::ShowBanner() {
  if (isTest) return;
  MediationSdk::ShowBanner(BannerAdUnitId);
}

// The flag starts false, so the first call shows the banner and the second hides it. Showing goes
// through ShowBanner, which applies the isTest check.
void MaxMediationManager::ToggleBannerVisibility() {
  if (isBannerShowing)
    MediationSdk::HideBanner(BannerAdUnitId);
  else
    ShowBanner();
  isBannerShowing = !isBannerShowing;
}

void MaxMediationManager::ShowRewardedAd(std::function<void()> success, std::function<void()> fail,
                                         WatchVideoRewardType type) {
  // A new request always replaces what an earlier unpaid one left behind.
  m_IsWatchSuccess = false;
  // Stored before the SDK is asked to show anything, so the reward handler finds them however soon
  // its event comes.
  m_WatchVideoSuccessCallback = std::move(success);
  m_WatchVideoFailCallback = std::move(fail);
  // When ads are suppressed or no video is ready, this returns without calling either callback;
  // IsRewardAdsReady lets a caller ask about the video beforehand.
  if (isTest || !MediationSdk::IsRewardedAdReady(RewardedAdUnitId)) return;
  MediationSdk::ShowRewardedAd(RewardedAdUnitId);
  AnalysticManager::Instance()->LogWatchVideo(type);
}

void MaxMediationManager::QueueSuccessCallback() {
  // Through the bus, so the game's reward never runs inside the SDK's own call.
  EventManager::AddEventNextFrame(Listener(this, std::move(m_WatchVideoSuccessCallback), "WatchVideoSuccess"));
  // A moved-from std::function is in an unspecified state, so it is emptied explicitly. Both
  // reward handlers test it for emptiness, and a leftover callback could be paid twice.
  m_WatchVideoSuccessCallback = nullptr;
}

// Interstitial events.

void MaxMediationManager::OnInterstitialLoadedEvent(const std::string&, const sdk::MediationAdInfo&) {
  Log::Info("Interstitial loaded");
  // A successful load ends the run of failures, so the next failure starts again at 2 s.
  interstitialRetryAttempt = 0;
  AnalysticManager::Instance()->TrackEvent("af_inters_api_called");
}

void MaxMediationManager::OnInterstitialLoadFailedEvent(const std::string&, const sdk::MediationErrorInfo& error) {
  // Counted before the delay is computed, so the first failure waits 2^1 = 2 s rather than 1 s.
  ++interstitialRetryAttempt;
  double delay = RetryDelay(interstitialRetryAttempt);
  Log::Info("Interstitial failed to load with error code: " + sdk::MediationErrorCodeName(error.Code));
  Invoke(kLoadInterstitial, static_cast<float>(delay));
}

// The replacement is requested at once and the retry counter stays as it is, since only load
// failures count towards the delay.
void MaxMediationManager::OnInterstitialDisplayFailedEvent(const std::string&, const sdk::MediationErrorInfo& error,
                                                           const sdk::MediationAdInfo&) {
  Log::Info("Interstitial failed to display with error code: " + sdk::MediationErrorCodeName(error.Code));
  LoadInterstitial();
}

void MaxMediationManager::OnInterstitialHiddenEvent(const std::string&, const sdk::MediationAdInfo&) {
  Log::Info("Interstitial dismissed");
  // A shown interstitial is used up, so the next one is requested as soon as this one closes.
  LoadInterstitial();
}

void MaxMediationManager::OnInterstitialDisplayedEvent(const std::string&, const sdk::MediationAdInfo&) {
  Log::Info("OnInterstitalDisplayed");
  AnalysticManager::Instance()->TrackEvent("af_inters_ad_displayed");
}

// Rewarded-video events.

void MaxMediationManager::OnRewardedAdLoadedEvent(const std::string&, const sdk::MediationAdInfo&) {
  Log::Info("Rewarded ad loaded");
  rewardedRetryAttempt = 0;
}

void MaxMediationManager::OnRewardedAdLoadFailedEvent(const std::string&, const sdk::MediationErrorInfo& error) {
  // Rewarded loads have their own counter, so failing interstitials do not lengthen the wait for a
  // video.
  ++rewardedRetryAttempt;
  double delay = RetryDelay(rewardedRetryAttempt);
  Log::Info("Rewarded ad failed to load with error code: " + error.ToString());
  Invoke(kLoadRewardedAd, static_cast<float>(delay));
}

void MaxMediationManager::OnRewardedAdDisplayFailedEvent(const std::string&, const sdk::MediationErrorInfo& error,
                                                         const sdk::MediationAdInfo&) {
  Log::Info("Rewarded ad failed to display with error code: " + error.ToString());
  LoadRewardedAd();
}

void MaxMediationManager::OnRewardedAdDisplayedEvent(const std::string&, const sdk::MediationAdInfo&) {
  Log::Info("Rewarded ad displayed");
}

void MaxMediationManager::OnRewardedAdClickedEvent(const std::string&, const sdk::MediationAdInfo&) {
  Log::Info("Rewarded ad clicked");
}

// On Android and iOS the success callback is queued as soon as the reward is reported; on other
// platforms only the flag is set, and OnRewardedAdHiddenEvent queues the callback when the video
// closes. On a phone the payment therefore does not depend on whether the reward or the hidden
// event comes first.
void MaxMediationManager::OnRewardedAdReceivedRewardEvent(const std::string&, const sdk::MediationReward&,
                                                          const sdk::MediationAdInfo&) {
  Log::Info("Rewarded ad received reward");
  m_IsWatchSuccess = true;
  RuntimePlatform platform = Application::platform();
  bool phone = platform == RuntimePlatform::Android || platform == RuntimePlatform::IPhonePlayer;
  if (phone && m_WatchVideoSuccessCallback) {
    Log::Info("Watch video Success Callback!");
    QueueSuccessCallback();
  }
}

void MaxMediationManager::OnRewardedAdHiddenEvent(const std::string&, const sdk::MediationAdInfo&) {
  Log::Info("Rewarded ad dismissed");
  // The next video is requested whether or not this one was paid.
  LoadRewardedAd();
  // Both conditions are needed. A video closed before its reward leaves the flag false, and a
  // callback already queued by the reward handler is empty, so it does not run a second time.
  if (m_WatchVideoSuccessCallback && m_IsWatchSuccess) {
    Log::Info("Do Callback Success");
    QueueSuccessCallback();
  } else {
    // Also the ordinary end of a paid video on a phone, where the reward handler has already taken
    // the callback.
    Log::Info("Don't have any callback");
  }
}
