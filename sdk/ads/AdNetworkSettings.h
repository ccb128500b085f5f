#pragma once
#include <cstdint>

#include "sdk/ads/MediationErrorInfo.h"

namespace sdk {

// How the simulated ad network behaves, from the "adNetwork" settings group. Times are real seconds:
// a phone loads and plays ads whether or not the game is paused.
struct AdNetworkSettings {
  double initDelaySeconds = 0.1;     // from InitializeSdk to the initialised event
  double fillRate = 1.0;             // chance that a load fills, 0..1
  double loadDelaySeconds = 0.5;     // from a load request to its loaded or failed event
  MediationErrorCode loadErrorCode = MediationErrorCode::NoFill;
  double displayFailRate = 0.0;      // chance that a show fails to display, 0..1
  MediationErrorCode displayErrorCode = MediationErrorCode::AdDisplayFailed;
  double interstitialSeconds = 5.0;  // countdown of a test interstitial
  double rewardedSeconds = 15.0;     // countdown of a test rewarded video, to the reward
  double autoCloseSeconds = 1.0;     // after the countdown the ad closes itself; negative: wait for the close button
  uint32_t seed = 1;                 // of the network's own draws, apart from the game's random numbers

  // Reads every key of the group; missing or unusable values keep the defaults above (with a warning
  // for an unknown error code), rates are clamped to 0..1 and times to 0 or more.
  static AdNetworkSettings FromSettings();
};

}  // namespace sdk
