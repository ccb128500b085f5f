/*
 * Checks the game code that sets analytics off: equipping a hammer, starting the level HUD and
 * building the shared services object. Each test puts real components into a world, runs frames
 * where start-up work needs them, then looks at the journal or at the live objects. The static
 * instance pointers outlive a world, so tests that need managers built anew clear them by hand
 * first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "game/ads/MaxMediationManager.h"
#include "game/analytics/FacebookManager.h"
#include "game/scenes/ServicesPrefab.h"
#include "game/core/EventManager.h"
#include "game/core/GameEssentials.h"
#include "game/core/InGame.h"
#include "game/ui/SoundHapticManager.h"
#include "sdk/ads/MediationSdk.h"
#include "tests/game/analytics/AnalyticsFixture.h"

using namespace engine;

namespace {

using Lines = std::vector<std::string>;
using AnalyticsCallers = AnalyticsFixture;

TEST_F(AnalyticsCallers, EquippingAHammerReportsItsIndex) {
  ReadyFirebase();
  auto* saved = GameObject::Create("Services")->AddComponent<SavedData>();
  // The event is sent inside this call; no frame has to pass before it is in the journal.
  saved->EquipHammer(4);
  EXPECT_EQ(saved->GetEquippedHammer(), 4);
  EXPECT_EQ(Reported(), Lines{"use_hammer type=4"});
}

TEST_F(AnalyticsCallers, TheHudReportsTheLevelStartAndAsksForTheBannerWhenAnAdManagerExists) {
  for (bool withManager : {false, true}) {
    SCOPED_TRACE(withManager ? "with a manager" : "without a manager");
    // The old world goes first, so its objects are gone before the instance pointers are cleared
    // and the next world is made.
    world.reset();
    sdk::AnalyticsJournal::Clear();
    MaxMediationManager::instance = nullptr;
    InGame::instance = nullptr;
    // With no delay, the single frame after adding the ad manager is enough for its SDK to start.
    Settings::Set("adNetwork.initDelaySeconds", 0.0);
    world = std::make_unique<World>();
    ReadyFirebase();
    MaxMediationManager* manager = nullptr;
    if (withManager) {
      manager = GameObject::Create("Ads")->AddComponent<MaxMediationManager>();
      Frame();  // the SDK starts and creates the hidden banner
    }
    // Written before the HUD exists, because the HUD takes the level it reports from here. Level 3
    // is low enough to give the numbered event as well.
    PlayerPrefs::SetInt("LevelNumberEndless", 3);
    GameObject::Create("HUD")->AddComponent<InGame>();
    Frame();
    EXPECT_EQ(Reported(), (Lines{"log_play_level_3", "log_play_level level=3"}));
    if (manager) {
      // The banner was created hidden, so seeing it now means the HUD asked for it.
      sdk::TestBanner* banner = sdk::MediationSdk::Network().banner(manager->BannerAdUnitId);
      ASSERT_NE(banner, nullptr);
      EXPECT_TRUE(banner->visible());
    }
  }
}

TEST_F(AnalyticsCallers, TheServicesObjectCarriesTheAdAndAnalyticsManagersOnceAcrossLoads) {
  // The fixture does not reset these four, and a pointer left by an earlier test would make the
  // new services look like duplicates.
  EventManager::m_Instance = nullptr;
  GameEssentials::instance = nullptr;
  SoundHapticManager::instance = nullptr;
  MaxMediationManager::instance = nullptr;
  // Both scenes build the full set, so the second load tries to add everything again and the first
  // set has to win.
  world->SetBuildList({{"Menu", [] { ServicesPrefab::BuildAll(); }}, {"1", [] { ServicesPrefab::BuildAll(); }}});
  world->LoadSceneNow(0);
  MaxMediationManager* manager = MaxMediationManager::instance.get();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->gameObject(), GameEssentials::instance->gameObject());
  EXPECT_EQ(FirebaseManager::Instance()->gameObject(), manager->gameObject());
  EXPECT_NE(manager->GetComponent<FacebookManager>(), nullptr);
  SceneManager::LoadScene(1);
  Frame();
  Frame();
  EXPECT_EQ(MaxMediationManager::instance.get(), manager);
  // Counting live objects finds a duplicate that the instance pointer alone would not reveal.
  EXPECT_EQ(FindObjectsOfType<MaxMediationManager>().size(), 1u);
  EXPECT_EQ(FindObjectsOfType<FirebaseManager>().size(), 1u);
  EXPECT_EQ(FindObjectsOfType<FacebookManager>().size(), 1u);
}

}  // namespace
