#pragma once
#include <string>

#include "engine/math/Color.h"
#include "sdk/ads/AdNetwork.h"
#include "sdk/ads/BannerPosition.h"
#include "sdk/ads/MediationCallbacks.h"

namespace sdk {

// The ad mediation SDK as the game calls it: key, start-up, interstitial, rewarded video and banner.
// Every call goes to the current world's simulated AdNetwork; events come back through Callbacks().
class MediationSdk {
 public:
  static void SetSdkKey(const std::string& key);
  static void InitializeSdk();
  static bool IsInitialized();

  static void LoadInterstitial(const std::string& adUnitId);
  static bool IsInterstitialReady(const std::string& adUnitId);
  static void ShowInterstitial(const std::string& adUnitId);

  static void LoadRewardedAd(const std::string& adUnitId);
  static bool IsRewardedAdReady(const std::string& adUnitId);
  static void ShowRewardedAd(const std::string& adUnitId);

  static void CreateBanner(const std::string& adUnitId, BannerPosition position);
  static void SetBannerBackgroundColor(const std::string& adUnitId, const engine::Color& color);
  static void ShowBanner(const std::string& adUnitId);
  static void HideBanner(const std::string& adUnitId);

  static MediationCallbacks& Callbacks();
  // The network behind the SDK, for tests that script it.
  static AdNetwork& Network();
};

}  // namespace sdk
