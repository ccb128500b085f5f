#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/math/Color.h"
#include "sdk/ads/AdNetworkSettings.h"
#include "sdk/ads/BannerPosition.h"
#include "sdk/ads/MediationCallbacks.h"
#include "sdk/ads/TestAdScreen.h"
#include "sdk/ads/TestBanner.h"

namespace sdk {

// The simulated ad network behind the mediation SDK stand-in, one per engine world.
//
// Loads fill or fail after `loadDelaySeconds` of real time, by the fill rate or by outcomes a test
// scripted. A shown interstitial or rewarded video is a TestAdScreen; while it shows, the world is
// paused (World::PauseReason::FullScreenAd) and the countdown runs in the paused-frame hook. A
// rewarded video grants its reward only when the countdown reaches zero; closing earlier grants
// nothing. Every event is queued and raised on the main thread at the end of a running frame (after
// LateUpdate, so whatever the game defers from a handler runs on a later frame) or in a paused one.
class AdNetwork : public engine::Subsystem {
 public:
  static constexpr engine::SubsystemOrder kFrameOrder = engine::SubsystemOrder::AdNetwork;
  enum class Format { Interstitial, Rewarded };

  AdNetwork();
  ~AdNetwork() override;

  AdNetworkSettings settings;  // read from the settings when the network is made; tests may change it
  MediationCallbacks callbacks;

  // The SDK's calls.
  void SetSdkKey(const std::string& key) { sdkKey_ = key; }
  const std::string& sdkKey() const { return sdkKey_; }
  void InitializeSdk();
  bool IsInitialized() const { return initialized_; }
  void Load(Format format, const std::string& adUnitId);
  bool IsReady(Format format, const std::string& adUnitId) const;
  void Show(Format format, const std::string& adUnitId);
  void CreateBanner(const std::string& adUnitId, BannerPosition position);
  void SetBannerBackgroundColor(const std::string& adUnitId, const engine::Color& color);
  void ShowBanner(const std::string& adUnitId);
  void HideBanner(const std::string& adUnitId);

  // Scripting for tests: the outcomes of the next loads of a format (true fills, false fails with
  // the settings' load error code), used before the fill rate is consulted; and a failure for the
  // next show of a format.
  void ScriptLoads(Format format, std::vector<bool> fills);
  void ScriptDisplayFailure(Format format, MediationErrorCode code);

  // What happened, for tests and the log reader.
  struct LoadRequest {
    Format format;
    std::string adUnitId;
    double gameTime;  // scaled game time of the request
  };
  const std::vector<LoadRequest>& loadRequests() const { return loadRequests_; }
  int LoadRequestCount(Format format) const;
  int ShowCount(Format format) const;
  TestAdScreen* screen() const { return screen_.get(); }
  TestBanner* banner(const std::string& adUnitId) const;

  void OnLateFrame() override;
  void OnPausedFrame(double realDeltaSeconds) override;

 private:
  enum class SlotState { Idle, Loading, Ready, Showing };
  struct Slot {
    SlotState state = SlotState::Idle;
    double loadLeft = 0;  // real seconds until the pending load answers
  };
  using SlotKey = std::pair<Format, std::string>;

  // Runs the clocks on by `realSeconds`, then raises what is due.
  void Advance(double realSeconds);
  void AdvanceLoads(double realSeconds);
  void AdvanceScreen(double realSeconds);
  void FinishLoad(Format format, const std::string& adUnitId, Slot& slot);
  void CloseScreen();
  bool Draw(double rate);
  MediationAdInfo InfoFor(Format format, const std::string& adUnitId) const;
  void Post(std::function<void()> event) { pending_.push_back(std::move(event)); }
  void RaisePending();

  std::string sdkKey_;
  bool initializing_ = false;
  double initLeft_ = 0;
  bool initialized_ = false;
  std::map<SlotKey, Slot> slots_;
  std::map<Format, std::deque<bool>> scriptedLoads_;
  std::map<Format, std::deque<MediationErrorCode>> scriptedDisplayFailures_;
  std::unique_ptr<TestAdScreen> screen_;
  Format screenFormat_ = Format::Interstitial;
  std::string screenUnit_;
  std::map<std::string, std::unique_ptr<TestBanner>> banners_;
  std::deque<std::function<void()>> pending_;
  std::vector<LoadRequest> loadRequests_;
  std::map<Format, int> shows_;
  std::mt19937 random_;
};

}  // namespace sdk
