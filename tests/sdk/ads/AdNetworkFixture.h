#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Settings.h"
#include "sdk/ads/AdNetwork.h"
#include "sdk/ads/MediationSdk.h"

namespace sdk {

// A world whose simulated ad network writes every event it raises into a journal, as
// "<format>.<event>" with the frame it arrived on. Settings set before MakeWorld() shape the network.
class AdNetworkFixture : public ::testing::Test {
 public:
  struct Entry {
    std::string what;
    uint64_t frame;
  };

  void SetUp() override {
    engine::Log::SetQuiet(true);
    engine::Settings::Reset();
    engine::Settings::Set("adNetwork.initDelaySeconds", 0.0);
  }
  void TearDown() override {
    world.reset();
    engine::Settings::Reset();
    engine::Screen::Reset();
    engine::Log::SetQuiet(false);
  }

  void MakeWorld() {
    world.reset();
    world = std::make_unique<engine::World>();
    input = &engine::ScriptedInput::Install();
    net = &MediationSdk::Network();
    auto& c = net->callbacks;
    c.OnSdkInitializedEvent.Subscribe([this] { Note("sdk.initialized"); });
    Journal("inter", c.Interstitial.OnAdLoadedEvent, c.Interstitial.OnAdLoadFailedEvent,
            c.Interstitial.OnAdDisplayedEvent, c.Interstitial.OnAdDisplayFailedEvent, c.Interstitial.OnAdClickedEvent,
            c.Interstitial.OnAdHiddenEvent);
    Journal("rewarded", c.Rewarded.OnAdLoadedEvent, c.Rewarded.OnAdLoadFailedEvent, c.Rewarded.OnAdDisplayedEvent,
            c.Rewarded.OnAdDisplayFailedEvent, c.Rewarded.OnAdClickedEvent, c.Rewarded.OnAdHiddenEvent);
    c.Rewarded.OnAdReceivedRewardEvent.Subscribe(
        [this](const std::string&, const MediationReward&, const MediationAdInfo&) { Note("rewarded.reward"); });
  }

  // Starts the SDK and runs the frame that reports it initialised.
  void MakeInitializedWorld() {
    MakeWorld();
    MediationSdk::InitializeSdk();
    Frame();
    ASSERT_TRUE(MediationSdk::IsInitialized());
    journal.clear();
  }

  void Frame(double seconds = 1.0 / 60.0) { world->Frame(seconds); }
  void RunSeconds(double seconds, double step = 1.0 / 60.0) {
    for (double t = 0; t < seconds - 1e-9; t += step) Frame(step);
  }
  // Runs frames until `what` is journaled, at most `maxSeconds`; false when it never came.
  bool RunUntil(const std::string& what, double maxSeconds = 60) {
    for (double t = 0; t < maxSeconds; t += 1.0 / 60.0) {
      if (Has(what)) return true;
      Frame();
    }
    return Has(what);
  }

  // Whether the engine reads the pointer during paused frames, which the ad's close button needs.
  // Probed on a world of its own; call it before making the test's world, since a world resets the clocks.
  bool Has(const std::string& what) const { return Count(what) > 0; }
  int Count(const std::string& what) const {
    int n = 0;
    for (const Entry& e : journal) n += e.what == what ? 1 : 0;
    return n;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const Entry& e : journal) out.push_back(e.what);
    return out;
  }
  // The last error code a failure event carried.
  MediationErrorCode lastError = MediationErrorCode::Unspecified;

  std::unique_ptr<engine::World> world;
  engine::ScriptedInput* input = nullptr;
  AdNetwork* net = nullptr;
  std::vector<Entry> journal;

 private:
  void Note(const std::string& what) { journal.push_back({what, engine::Time::frameCount}); }
  void Journal(const std::string& format, MediationCallbacks::AdEvent& loaded, MediationCallbacks::LoadFailedEvent& failed,
               MediationCallbacks::AdEvent& displayed, MediationCallbacks::DisplayFailedEvent& displayFailed,
               MediationCallbacks::AdEvent& clicked, MediationCallbacks::AdEvent& hidden) {
    loaded.Subscribe([this, format](const std::string&, const MediationAdInfo&) { Note(format + ".loaded"); });
    failed.Subscribe([this, format](const std::string&, const MediationErrorInfo& e) {
      lastError = e.Code;
      Note(format + ".loadFailed");
    });
    displayed.Subscribe([this, format](const std::string&, const MediationAdInfo&) { Note(format + ".displayed"); });
    displayFailed.Subscribe([this, format](const std::string&, const MediationErrorInfo& e, const MediationAdInfo&) {
      lastError = e.Code;
      Note(format + ".displayFailed");
    });
    clicked.Subscribe([this, format](const std::string&, const MediationAdInfo&) { Note(format + ".clicked"); });
    hidden.Subscribe([this, format](const std::string&, const MediationAdInfo&) { Note(format + ".hidden"); });
  }
};

}  // namespace sdk
