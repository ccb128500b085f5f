/*
 * Checks how FacebookManager brings the social SDK up: its first frame asks, the next one brings
 * the answer, and a successful start reports an activation and stores the id of a logged-in user.
 * It also covers a second manager that finds the SDK already running, and game time while the SDK
 * covers the game. The SDK, the settings and the journal outlive a world, so the table test resets
 * them between cases.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Time.h"
#include "engine/platform/LogCapture.h"
#include "game/analytics/FacebookManager.h"
#include "tests/game/analytics/AnalyticsFixture.h"
#include "tests/support/TestAccess.h"

using namespace engine;
using sdk::SocialSdk;

namespace {

using SocialStartUp = AnalyticsFixture;

// The failed start has a test user as well, so an id stored in spite of the failure would be
// noticed.
TEST_F(SocialStartUp, InitialisesOnTheFirstFrameAndStoresALoggedInUsersId) {
  struct Case {
    const char* name;
    const char* user;
    bool fails;
    bool activated;
    const char* storedId;  // under "facebookId"; the default "-1" when none
  };
  const Case cases[] = {
      {"logged out", nullptr, false, true, "-1"},
      {"test user", "4242", false, true, "4242"},
      {"failed start", "4242", true, false, "-1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world.reset();
    Settings::Reset();
    TestAccess::ResetSocialSdk();
    sdk::AnalyticsJournal::Clear();
    PlayerPrefs::Use(nullptr);
    // Settings are filled in before the manager exists, as it acts on them when it starts.
    if (c.user) Settings::Set("social.testUserId", c.user);
    Settings::Set("social.initFails", c.fails);
    world = std::make_unique<World>();
    auto* saved = GameObject::Create("Services")->AddComponent<SavedData>();
    auto* facebook = saved->gameObject()->AddComponent<FacebookManager>();
    LogCapture log;
    Frame();  // Start asks the SDK to initialise
    EXPECT_FALSE(log.Contains("INIT success"));
    Frame();  // the SDK answers
    EXPECT_EQ(log.Contains("INIT success"), !c.fails);
    EXPECT_EQ(log.Contains("Failed to Initialize the Facebook SDK"), c.fails);
    EXPECT_EQ(log.Contains("FB is LoggedIn"), c.user && !c.fails);
    EXPECT_EQ(SocialSdk::ActivationCount(), c.activated ? 1 : 0);
    EXPECT_EQ(EventNames("social").size(), c.activated ? 1u : 0u);
    EXPECT_EQ(saved->GetFbID(), c.storedId);
    // Without an id the save answers "-1" but the manager's own field stays empty; with user 4242
    // both hold "4242".
    EXPECT_EQ(facebook->m_FacebookID, std::string(c.storedId) == "-1" ? "" : c.storedId);
  }
}

TEST_F(SocialStartUp, AnAlreadyInitialisedSdkOnlyReportsAnActivation) {
  GameObject::Create("First")->AddComponent<FacebookManager>();
  Frame();
  Frame();
  ASSERT_TRUE(SocialSdk::IsInitialized());
  // Capturing starts after the first manager is up, so an "INIT success" seen here could only come
  // from the second.
  LogCapture log;
  GameObject::Create("Second")->AddComponent<FacebookManager>();
  Frame();
  Frame();
  // One activation from the first manager's start and one from the second's.
  EXPECT_EQ(SocialSdk::ActivationCount(), 2);
  EXPECT_FALSE(log.Contains("INIT success"));
}

TEST_F(SocialStartUp, TheSdkCoveringTheGameStopsGameTimeAndUncoveringRestoresFullSpeed) {
  GameObject::Create("Facebook")->AddComponent<FacebookManager>();
  Frame();
  Frame();
  // Starting from 0.1 tells a return to full speed apart from a return to the earlier value; the
  // code under test does the former.
  Time::timeScale = 0.1f;  // the strength tester's slow motion, say
  SocialSdk::SimulateGameShown(false);
  EXPECT_EQ(Time::timeScale, 0.0f);
  // At a scale of zero a frame adds no game time at all, so the two times can be compared exactly.
  double before = Time::timeAsDouble;
  Frame();
  EXPECT_EQ(Time::timeAsDouble, before);
  SocialSdk::SimulateGameShown(true);
  EXPECT_EQ(Time::timeScale, 1.0f);
  // The scale is static, so it is set back even if the check above failed, or later tests would
  // run at the wrong speed.
  Time::timeScale = 1.0f;
}

}  // namespace
