/*
 * Stores the callbacks of an ad request in the base class, for a derived adapter to call; nothing
 * here loads, shows or calls back.
 */
#include "game/ads/AdsMediationController.h"

#include <utility>

void AdsMediationController::Init() { IsInited = true; }

// Each call replaces all three callbacks, and an empty one clears its slot.
void AdsMediationController::InitInterstitialAd(Callback closed, Callback loadFailed, Callback loadSucceeded) {
  m_InterstitialAdCloseCallback = std::move(closed);
  m_InterstitialAdLoadFailCallback = std::move(loadFailed);
  m_InterstitialAdLoadSuccessCallback = std::move(loadSucceeded);
}

void AdsMediationController::InitRewardVideoAd(Callback closed, Callback loadFailed) {
  m_CloseRewardVideoCallback = std::move(closed);
  m_LoadRewardVideoFailedCallback = std::move(loadFailed);
}

// Only stores the pair; an adapter has to override this to show a video.
void AdsMediationController::ShowRewardVideoAd(Callback success, Callback failure) {
  m_WatchVideoSuccessCallback = std::move(success);
  m_WatchVideoFailCallback = std::move(failure);
}
