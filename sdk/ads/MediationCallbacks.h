#pragma once
#include <string>

#include "sdk/ads/MediationAdInfo.h"
#include "sdk/ads/MediationErrorInfo.h"
#include "sdk/ads/MediationReward.h"
#include "sdk/ads/SdkEvent.h"

namespace sdk {

// The events of the mediation SDK. They are raised on the main thread, at the end of a running frame
// or during a paused one, never inside the call that caused them.
struct MediationCallbacks {
  using AdEvent = SdkEvent<std::string, MediationAdInfo>;
  using LoadFailedEvent = SdkEvent<std::string, MediationErrorInfo>;
  using DisplayFailedEvent = SdkEvent<std::string, MediationErrorInfo, MediationAdInfo>;
  using RewardEvent = SdkEvent<std::string, MediationReward, MediationAdInfo>;

  SdkEvent<> OnSdkInitializedEvent;

  struct Interstitial {
    AdEvent OnAdLoadedEvent;
    LoadFailedEvent OnAdLoadFailedEvent;
    AdEvent OnAdDisplayedEvent;
    DisplayFailedEvent OnAdDisplayFailedEvent;
    AdEvent OnAdClickedEvent;
    AdEvent OnAdHiddenEvent;
  } Interstitial;

  struct Rewarded {
    AdEvent OnAdLoadedEvent;
    LoadFailedEvent OnAdLoadFailedEvent;
    AdEvent OnAdDisplayedEvent;
    DisplayFailedEvent OnAdDisplayFailedEvent;
    AdEvent OnAdClickedEvent;
    AdEvent OnAdHiddenEvent;
    RewardEvent OnAdReceivedRewardEvent;
  } Rewarded;
};

}  // namespace sdk
