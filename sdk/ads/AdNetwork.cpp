/*
 * Simulates full-screen and banner ads, keeping one small state machine per pair of format and ad
 * unit. Load takes a slot from Idle to Loading, the clock takes it to Ready or back to Idle, Show
 * takes it to Showing, and closing the ad returns it to Idle. The calls themselves only change
 * state and queue events. Advance, driven by running frames and by paused ones, moves the clocks
 * and then raises the queue, so callers learn the outcome later through the callbacks. Both
 * full-screen formats share a single screen, so one ad at a time can cover the game.
 */
#include "sdk/ads/AdNetwork.h"

#include <utility>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"

namespace sdk {

using engine::Log;
using engine::World;

namespace {

const char* FormatName(AdNetwork::Format format) {
  return format == AdNetwork::Format::Interstitial ? "INTER" : "REWARDED";
}

// This and the selectors below run inside the queued lambdas, so the event is looked up when it is
// raised, not when it is posted.
MediationCallbacks::AdEvent& Loaded(MediationCallbacks& c, AdNetwork::Format f) {
  return f == AdNetwork::Format::Interstitial ? c.Interstitial.OnAdLoadedEvent : c.Rewarded.OnAdLoadedEvent;
}
MediationCallbacks::LoadFailedEvent& LoadFailed(MediationCallbacks& c, AdNetwork::Format f) {
  return f == AdNetwork::Format::Interstitial ? c.Interstitial.OnAdLoadFailedEvent : c.Rewarded.OnAdLoadFailedEvent;
}
MediationCallbacks::AdEvent& Displayed(MediationCallbacks& c, AdNetwork::Format f) {
  return f == AdNetwork::Format::Interstitial ? c.Interstitial.OnAdDisplayedEvent : c.Rewarded.OnAdDisplayedEvent;
}
MediationCallbacks::DisplayFailedEvent& DisplayFailed(MediationCallbacks& c, AdNetwork::Format f) {
  return f == AdNetwork::Format::Interstitial ? c.Interstitial.OnAdDisplayFailedEvent
                                              : c.Rewarded.OnAdDisplayFailedEvent;
}
MediationCallbacks::AdEvent& Clicked(MediationCallbacks& c, AdNetwork::Format f) {
  return f == AdNetwork::Format::Interstitial ? c.Interstitial.OnAdClickedEvent : c.Rewarded.OnAdClickedEvent;
}
MediationCallbacks::AdEvent& Hidden(MediationCallbacks& c, AdNetwork::Format f) {
  return f == AdNetwork::Format::Interstitial ? c.Interstitial.OnAdHiddenEvent : c.Rewarded.OnAdHiddenEvent;
}

// Codes without a sentence of their own fall back to their name: NetworkError gives "Simulated
// NetworkError".
std::string MessageFor(MediationErrorCode code) {
  switch (code) {
    case MediationErrorCode::NoFill: return "No ad to show";
    case MediationErrorCode::FullscreenAdAlreadyShowing: return "Another full-screen ad is showing";
    case MediationErrorCode::FullscreenAdNotReady: return "No ad is loaded for this ad unit";
    default: return "Simulated " + MediationErrorCodeName(code);
  }
}

}  // namespace

// Members are initialised in declaration order, and settings is declared before random_, so the
// seed is already read here. Changing settings.seed later does not reseed the generator.
AdNetwork::AdNetwork() : settings(AdNetworkSettings::FromSettings()), random_(settings.seed) {}

AdNetwork::~AdNetwork() = default;

// A repeated call neither restarts the delay nor leads to a second initialised event.
void AdNetwork::InitializeSdk() {
  if (initialized_ || initializing_) return;
  initializing_ = true;
  initLeft_ = settings.initDelaySeconds;
}

void AdNetwork::Load(Format format, const std::string& adUnitId) {
  // Recorded before any check, so LoadRequestCount also counts requests that are ignored below.
  loadRequests_.push_back({format, adUnitId, engine::Time::timeAsDouble});
  if (!initialized_) {
    Log::Warning(std::string("mediation: ") + FormatName(format) + " load for " + adUnitId +
                 " before the SDK is initialised; ignored");
    return;
  }
  Slot& slot = slots_[{format, adUnitId}];
  if (slot.state != SlotState::Idle) return;  // one ad per unit: loading, loaded or on screen already
  slot.state = SlotState::Loading;
  slot.loadLeft = settings.loadDelaySeconds;
}

// Uses find, so asking about a unit that was never loaded creates no slot for it.
bool AdNetwork::IsReady(Format format, const std::string& adUnitId) const {
  auto it = slots_.find({format, adUnitId});
  return initialized_ && it != slots_.end() && it->second.state == SlotState::Ready;
}

void AdNetwork::Show(Format format, const std::string& adUnitId) {
  // The event runs after Show has returned, so everything it needs is captured by value.
  auto fail = [&](MediationErrorCode code) {
    MediationErrorInfo error{code, MessageFor(code)};
    MediationAdInfo info = InfoFor(format, adUnitId);
    Post([this, format, adUnitId, error, info] { DisplayFailed(callbacks, format).Raise(adUnitId, error, info); });
  };
  // Readiness is checked first, so showing the unit already on screen reports
  // FullscreenAdNotReady, its slot being in Showing. FullscreenAdAlreadyShowing is left for
  // another unit that is loaded; that one stays Ready and can be shown later.
  if (!IsReady(format, adUnitId)) return fail(MediationErrorCode::FullscreenAdNotReady);
  if (screen_) return fail(MediationErrorCode::FullscreenAdAlreadyShowing);
  Slot& slot = slots_[{format, adUnitId}];
  auto& scripted = scriptedDisplayFailures_[format];
  // A scripted failure short-circuits the draw, so it takes no number from the generator. It also
  // brings its own error code, while a drawn failure uses the one in the settings.
  if (!scripted.empty() || Draw(settings.displayFailRate)) {
    MediationErrorCode code = settings.displayErrorCode;
    if (!scripted.empty()) {
      code = scripted.front();
      scripted.pop_front();
    }
    slot.state = SlotState::Idle;  // the ad is used up either way
    return fail(code);
  }
  slot.state = SlotState::Showing;
  bool rewarded = format == Format::Rewarded;
  screen_ = std::make_unique<TestAdScreen>(rewarded ? TestAdScreen::Kind::Rewarded : TestAdScreen::Kind::Interstitial,
                                           adUnitId, rewarded ? settings.rewardedSeconds : settings.interstitialSeconds);
  screenFormat_ = format;
  screenUnit_ = adUnitId;
  // Counts shows that reached the screen; failed ones returned earlier.
  ++shows_[format];
  // The phone stops the game while a full-screen ad covers it.
  if (World::HasCurrent()) World::Current().SetPaused(World::PauseReason::FullScreenAd, true);
  MediationAdInfo info = InfoFor(format, adUnitId);
  Post([this, format, adUnitId, info] { Displayed(callbacks, format).Raise(adUnitId, info); });
}

// Creating a banner again for the same unit destroys the earlier one, so pointers obtained from
// banner() must not be kept across this call.
void AdNetwork::CreateBanner(const std::string& adUnitId, BannerPosition position) {
  banners_[adUnitId] = std::make_unique<TestBanner>(adUnitId, position);
}

void AdNetwork::SetBannerBackgroundColor(const std::string& adUnitId, const engine::Color& color) {
  if (TestBanner* b = banner(adUnitId)) b->SetBackgroundColor(color);
}

void AdNetwork::ShowBanner(const std::string& adUnitId) {
  if (TestBanner* b = banner(adUnitId))
    b->Show();
  else
    Log::Info("mediation: no banner was created for " + adUnitId + "; nothing to show");
}

void AdNetwork::HideBanner(const std::string& adUnitId) {
  if (TestBanner* b = banner(adUnitId)) b->Hide();
}

TestBanner* AdNetwork::banner(const std::string& adUnitId) const {
  auto it = banners_.find(adUnitId);
  return it == banners_.end() ? nullptr : it->second.get();
}

// Outcomes are appended to what is still queued, and are shared by all units of the format. They
// are used up when loads finish, not when they are requested.
void AdNetwork::ScriptLoads(Format format, std::vector<bool> fills) {
  for (bool fill : fills) scriptedLoads_[format].push_back(fill);
}

// Stays queued until a show of this format gets past the readiness and already-showing checks.
void AdNetwork::ScriptDisplayFailure(Format format, MediationErrorCode code) {
  scriptedDisplayFailures_[format].push_back(code);
}

int AdNetwork::LoadRequestCount(Format format) const {
  int n = 0;
  for (const LoadRequest& r : loadRequests_) n += r.format == format ? 1 : 0;
  return n;
}

int AdNetwork::ShowCount(Format format) const {
  auto it = shows_.find(format);
  return it == shows_.end() ? 0 : it->second;
}

// Unscaled time keeps the ad clocks in real seconds when the game's time scale changes.
void AdNetwork::OnLateFrame() { Advance(engine::Time::unscaledDeltaTime); }
void AdNetwork::OnPausedFrame(double realDeltaSeconds) { Advance(realDeltaSeconds); }

void AdNetwork::Advance(double realSeconds) {
  if (initializing_) {
    initLeft_ -= realSeconds;
    if (initLeft_ <= 1e-9) {
      initializing_ = false;
      initialized_ = true;
      Post([this] { callbacks.OnSdkInitializedEvent.Raise(); });
    }
  }
  // Clocks move before events are raised, so whatever falls due in this pass is also announced in
  // it. A load started by a handler begins counting in the next pass.
  AdvanceLoads(realSeconds);
  AdvanceScreen(realSeconds);
  RaisePending();
}

void AdNetwork::AdvanceLoads(double realSeconds) {
  for (auto& [key, slot] : slots_) {
    if (slot.state != SlotState::Loading) continue;
    slot.loadLeft -= realSeconds;
    // The tolerance absorbs rounding: taking 0.1 five times from a delay of 0.5 leaves about 3e-17
    // rather than 0, which would otherwise cost another frame.
    if (slot.loadLeft <= 1e-9) FinishLoad(key.first, key.second, slot);
  }
}

// A scripted outcome goes before the fill rate. A failed load puts the slot back to Idle and is
// not retried here, so the game has to call Load again.
void AdNetwork::FinishLoad(Format format, const std::string& adUnitId, Slot& slot) {
  bool fill;
  auto& scripted = scriptedLoads_[format];
  if (!scripted.empty()) {
    fill = scripted.front();
    scripted.pop_front();
  } else {
    fill = Draw(settings.fillRate);
  }
  if (fill) {
    slot.state = SlotState::Ready;
    MediationAdInfo info = InfoFor(format, adUnitId);
    Post([this, format, adUnitId, info] { Loaded(callbacks, format).Raise(adUnitId, info); });
    return;
  }
  slot.state = SlotState::Idle;
  MediationErrorInfo error{settings.loadErrorCode, MessageFor(settings.loadErrorCode)};
  Post([this, format, adUnitId, error] { LoadFailed(callbacks, format).Raise(adUnitId, error); });
}

void AdNetwork::AdvanceScreen(double realSeconds) {
  if (!screen_) return;
  Format format = screenFormat_;
  std::string unit = screenUnit_;
  // Taken before the close request, so a click and a close in the same pass are raised in that
  // order.
  if (screen_->TakeClick()) {
    MediationAdInfo info = InfoFor(format, unit);
    Post([this, format, unit, info] { Clicked(callbacks, format).Raise(unit, info); });
  }
  // Checked before the countdown moves on, so a close requested just before the final step still
  // forfeits the reward.
  if (screen_->TakeCloseRequest()) return CloseScreen();
  // The screen's Advance must stay the left operand: behind the format test it would be skipped
  // for interstitials, and their countdown would never run.
  if (screen_->Advance(realSeconds) && format == Format::Rewarded) {
    MediationAdInfo info = InfoFor(format, unit);
    MediationReward reward{"reward", 1};
    Post([this, unit, reward, info] { callbacks.Rewarded.OnAdReceivedRewardEvent.Raise(unit, reward, info); });
  }
  // Comes after the reward is posted, so the reward event precedes the hidden event even when
  // autoCloseSeconds is 0.
  if (screen_->finished() && settings.autoCloseSeconds >= 0 && screen_->secondsSinceFinished() >= settings.autoCloseSeconds)
    CloseScreen();
}

// The screen is gone and the slot Idle before the hidden event is raised, so its handler can load
// this unit again or show another one at once.
void AdNetwork::CloseScreen() {
  Format format = screenFormat_;
  std::string unit = screenUnit_;
  screen_.reset();
  slots_[{format, unit}].state = SlotState::Idle;
  if (World::HasCurrent()) World::Current().SetPaused(World::PauseReason::FullScreenAd, false);
  MediationAdInfo info = InfoFor(format, unit);
  Post([this, format, unit, info] { Hidden(callbacks, format).Raise(unit, info); });
}

// Rates at or beyond the ends are settled without touching the generator; with the default rates
// of 1 and 0 no random number is drawn. In between, a rate of 0.25 succeeds for a draw of 0.1 and
// fails for 0.25 itself.
bool AdNetwork::Draw(double rate) {
  if (rate >= 1) return true;
  if (rate <= 0) return false;
  return std::uniform_real_distribution<double>(0.0, 1.0)(random_) < rate;
}

MediationAdInfo AdNetwork::InfoFor(Format format, const std::string& adUnitId) const {
  return {adUnitId, FormatName(format), "Bellstrike Test Network"};
}

void AdNetwork::RaisePending() {
  // What a handler posts waits for the next pass, so no handler runs inside another.
  // Swapped with a kept queue rather than moved out, which would leave pending_ to allocate afresh.
  if (pending_.empty() || raising_) return;
  raising_ = true;
  raisingQueue_.swap(pending_);
  for (auto& event : raisingQueue_) event();
  raisingQueue_.clear();
  raising_ = false;
}

}  // namespace sdk
