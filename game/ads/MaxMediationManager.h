#pragma once
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/WatchVideoRewardType.h"

namespace sdk {
struct MediationAdInfo;
struct MediationErrorInfo;
struct MediationReward;
}  // namespace sdk

// The game's only gateway to the ad mediation SDK: starts it on its first frame, keeps one
// interstitial and one rewarded video loaded (failed loads retry after 2, 4, ... 64 s), creates the
// banner, and shows ads when the game asks. A rewarded request's success callback runs once, through
// the event bus's next pass, after the SDK reported the reward; the failure callback is kept but
// never called. `isTest` suppresses every ad while loading goes on.
class MaxMediationManager : public engine::Behaviour {
 public:
  // Methods and sequences called by name (delayed calls, animation events, other components).
  static constexpr const char* kLoadInterstitial = "LoadInterstitial";
  static constexpr const char* kLoadRewardedAd = "LoadRewardedAd";

  static inline engine::Ref<MaxMediationManager> instance;

  // Build settings ("ads" group), read when the manager is made.
  std::string MaxSdkKey;
  std::string InterstitialAdUnitId;
  std::string RewardedAdUnitId;
  std::string BannerAdUnitId;

  bool isBannerShowing = false;
  int interstitialRetryAttempt = 0;
  int rewardedRetryAttempt = 0;
  bool isTest = false;  // from the setting "ads.isTest"; scenes and tests may set it

  std::function<void()> m_WatchVideoSuccessCallback;
  std::function<void()> m_WatchVideoFailCallback;
  bool m_IsWatchSuccess = false;

  MaxMediationManager();
  void Awake() override;
  void Start() override;

  // Called by the game.
  void ShowRewardedAd(std::function<void()> success, std::function<void()> fail, WatchVideoRewardType type);
  bool IsRewardAdsReady() const;
  void ShowInterstitial();
  void ShowBanner();
  void ToggleBannerVisibility();
  void LoadInterstitial();
  void LoadRewardedAd();

  // The retry delay in seconds after `attempt` consecutive failures: 2 ^ min(6, attempt).
  static double RetryDelay(int attempt);

 private:
  void OnSdkInitialized();
  void InitializeInterstitialAds();
  void InitializeRewardedAds();
  void InitializeBannerAds();

  void OnInterstitialLoadedEvent(const std::string& adUnitId, const sdk::MediationAdInfo& info);
  void OnInterstitialLoadFailedEvent(const std::string& adUnitId, const sdk::MediationErrorInfo& error);
  void OnInterstitialDisplayFailedEvent(const std::string& adUnitId, const sdk::MediationErrorInfo& error,
                                        const sdk::MediationAdInfo& info);
  void OnInterstitialHiddenEvent(const std::string& adUnitId, const sdk::MediationAdInfo& info);
  void OnInterstitialDisplayedEvent(const std::string& adUnitId, const sdk::MediationAdInfo& info);

  void OnRewardedAdLoadedEvent(const std::string& adUnitId, const sdk::MediationAdInfo& info);
  void OnRewardedAdLoadFailedEvent(const std::string& adUnitId, const sdk::MediationErrorInfo& error);
  void OnRewardedAdDisplayFailedEvent(const std::string& adUnitId, const sdk::MediationErrorInfo& error,
                                      const sdk::MediationAdInfo& info);
  void OnRewardedAdDisplayedEvent(const std::string& adUnitId, const sdk::MediationAdInfo& info);
  void OnRewardedAdClickedEvent(const std::string& adUnitId, const sdk::MediationAdInfo& info);
  void OnRewardedAdHiddenEvent(const std::string& adUnitId, const sdk::MediationAdInfo& info);
  void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const sdk::MediationReward& reward,
                                       const sdk::MediationAdInfo& info);

  // Hands the stored success callback to the event bus for its next pass and forgets it.
  void QueueSuccessCallback();
  // The saved endless level counter that the interstitial analytics events carry.
  static int CurrentLevel();
};
