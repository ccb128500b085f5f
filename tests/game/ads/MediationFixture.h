#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Application.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/Screen.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/ads/MaxMediationManager.h"
#include "game/analytics/AnalysticManager.h"
#include "game/analytics/FirebaseManager.h"
#include "game/core/EventManager.h"
#include "game/core/SavedData.h"
#include "sdk/ads/MediationSdk.h"
#include "tests/sdk/analytics/AnalyticsJournalFixture.h"
#include "tests/support/TestAccess.h"

// A world with the bus, the saved progress, ready analytics and the mediation manager over the
// simulated network, which answers loads at once unless a test says otherwise before Start().
class MediationFixture : public sdk::AnalyticsJournalFixture {
 public:
  using Format = sdk::AdNetwork::Format;

  void SetUp() override {
    sdk::AnalyticsJournalFixture::SetUp();
    engine::PlayerPrefs::Use(nullptr);
    EventManager::m_Instance = nullptr;
    SavedData::instance = nullptr;
    MaxMediationManager::instance = nullptr;
    FirebaseManager::m_Instance = nullptr;
    AnalysticManager::m_Instance = nullptr;
    engine::Settings::Set("adNetwork.initDelaySeconds", 0.0);
    engine::Settings::Set("adNetwork.loadDelaySeconds", 0.0);
  }
  void TearDown() override {
    world.reset();
    TestAccess::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
    engine::Screen::Reset();
    sdk::AnalyticsJournalFixture::TearDown();
  }

  // Builds the world; `scripted` outcomes are queued before the manager's first loads.
  void Start(std::vector<bool> interstitialLoads = {}, std::vector<bool> rewardedLoads = {}) {
    world.reset();  // the old world goes first: a world restores the one current before it
    world = std::make_unique<engine::World>();
    input = &engine::ScriptedInput::Install();
    net = &sdk::MediationSdk::Network();
    net->ScriptLoads(Format::Interstitial, std::move(interstitialLoads));
    net->ScriptLoads(Format::Rewarded, std::move(rewardedLoads));
    engine::GameObject::Create("EventManager")->AddComponent<EventManager>();
    auto* services = engine::GameObject::Create("Services");
    saved = services->AddComponent<SavedData>();
    firebase = services->AddComponent<FirebaseManager>();
    TestAccess::WaitForAnalyticsChecks();
    manager = services->AddComponent<MaxMediationManager>();
    Frame();  // the manager starts the SDK, which reports initialised at the end of this frame
    Frame();  // the first loads answer
    ASSERT_TRUE(firebase->IsLoaded);
  }

  // Frames are counted here: the engine's frame count stands still while an ad pauses the world.
  void Frame(double seconds = 1.0 / 60.0) {
    ++frames;
    world->Frame(seconds);
  }
  void RunSeconds(double seconds, double step = 1.0 / 60.0) {
    for (double t = 0; t < seconds - 1e-9; t += step) Frame(step);
  }
  // Frames until no full-screen ad shows any more (at most a minute).
  void RunUntilAdCloses() {
    for (int i = 0; i < 3600 && net->screen(); ++i) Frame();
  }

  // Analytics events of `name`, with their parameters.
  std::vector<nlohmann::json> Params(const std::string& name) const {
    std::vector<nlohmann::json> out;
    for (auto& r : Records("analytics"))
      if (r.value("event", "") == name) out.push_back(r["params"]);
    return out;
  }

  int frames = 0;
  std::unique_ptr<engine::World> world;
  engine::ScriptedInput* input = nullptr;
  sdk::AdNetwork* net = nullptr;
  SavedData* saved = nullptr;
  FirebaseManager* firebase = nullptr;
  MaxMediationManager* manager = nullptr;
};
