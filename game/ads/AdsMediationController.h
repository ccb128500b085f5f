#pragma once
#include <functional>

#include "engine/core/Behaviour.h"

// A generic mediation interface with do-nothing defaults, for a network adapter to derive from. The
// game itself goes through MaxMediationManager and neither derives from this nor calls it.
class AdsMediationController : public engine::Behaviour {
 public:
  using Callback = std::function<void()>;

  bool IsActive = false;
  bool IsInited = false;

  virtual void Init();
  virtual void InitBannerAds() {}
  virtual void RequestBannerAds() {}
  virtual void ShowBannerAds() {}
  virtual void HideBannerAds() {}
  virtual void InitInterstitialAd(Callback closed, Callback loadFailed, Callback loadSucceeded);
  virtual void ShowInterstitialAd() {}
  virtual void RequestInterstitialAd() {}
  virtual bool IsInterstitialLoaded() { return false; }
  virtual void InitRewardVideoAd(Callback closed, Callback loadFailed);
  virtual void RequestRewardVideoAd() {}
  virtual void ShowRewardVideoAd(Callback success, Callback failure);
  virtual bool IsRewardVideoLoaded() { return false; }

 protected:
  Callback m_InterstitialAdCloseCallback;
  Callback m_InterstitialAdLoadFailCallback;
  Callback m_InterstitialAdLoadSuccessCallback;
  Callback m_WatchVideoSuccessCallback;
  Callback m_WatchVideoFailCallback;
  Callback m_CloseRewardVideoCallback;
  Callback m_LoadRewardVideoFailedCallback;
};
