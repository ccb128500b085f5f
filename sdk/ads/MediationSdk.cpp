/*
 * Offers the ad network as static calls, each forwarded to the AdNetwork of the current world.
 * Nothing is stored here, so key, slots, banners and handlers all belong to that world's network.
 */
#include "sdk/ads/MediationSdk.h"

#include "engine/core/World.h"

namespace sdk {

using Format = AdNetwork::Format;

// Looked up on every call rather than cached, so calls follow a change of world. There must be a
// current world.
AdNetwork& MediationSdk::Network() { return engine::World::Current().Get<AdNetwork>(); }
// Handlers added here stay with this network; another world's network has its own callbacks.
MediationCallbacks& MediationSdk::Callbacks() { return Network().callbacks; }

void MediationSdk::SetSdkKey(const std::string& key) { Network().SetSdkKey(key); }
void MediationSdk::InitializeSdk() { Network().InitializeSdk(); }
bool MediationSdk::IsInitialized() { return Network().IsInitialized(); }

void MediationSdk::LoadInterstitial(const std::string& adUnitId) { Network().Load(Format::Interstitial, adUnitId); }
bool MediationSdk::IsInterstitialReady(const std::string& adUnitId) {
  return Network().IsReady(Format::Interstitial, adUnitId);
}
// Returns no result: a failed show is reported by the display-failed event.
void MediationSdk::ShowInterstitial(const std::string& adUnitId) { Network().Show(Format::Interstitial, adUnitId); }

// Interstitials and rewarded ads have separate slots, even under the same unit id.
void MediationSdk::LoadRewardedAd(const std::string& adUnitId) { Network().Load(Format::Rewarded, adUnitId); }
bool MediationSdk::IsRewardedAdReady(const std::string& adUnitId) { return Network().IsReady(Format::Rewarded, adUnitId); }
void MediationSdk::ShowRewardedAd(const std::string& adUnitId) { Network().Show(Format::Rewarded, adUnitId); }

void MediationSdk::CreateBanner(const std::string& adUnitId, BannerPosition position) {
  Network().CreateBanner(adUnitId, position);
}
void MediationSdk::SetBannerBackgroundColor(const std::string& adUnitId, const engine::Color& color) {
  Network().SetBannerBackgroundColor(adUnitId, color);
}
void MediationSdk::ShowBanner(const std::string& adUnitId) { Network().ShowBanner(adUnitId); }
void MediationSdk::HideBanner(const std::string& adUnitId) { Network().HideBanner(adUnitId); }

}  // namespace sdk
