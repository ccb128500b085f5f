/*
 * Sends events through the analytics front and checks what reaches the SDK's journal. Tests that
 * expect analytics records through the front first call ReadyFirebase(), then send through
 * AnalysticManager::Instance() and read the journal back with Reported() or Records(). Others
 * leave the manager out, hold its dependency check back or make it fail, to pin down which events
 * are dropped. The journal gathers records across calls, so the table tests clear it before each
 * case. Names the SDK refuses leave only a log line, so a LogCapture must be in place before they
 * are sent.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/LogCapture.h"
#include "tests/game/analytics/AnalyticsFixture.h"
#include "tests/support/TestAccess.h"

using namespace engine;

namespace {

using Lines = std::vector<std::string>;
using Analytics = AnalyticsFixture;

// Up to level 9 two records go out, the numbered name first and the common event second; from 10
// on only the common one does. Winning 9 gives log_win_level_9 and then log_win_level level=9,
// winning 10 just the latter. Zero still counts as a low level.
TEST_F(Analytics, PerLevelEventsAddAnEventOfTheirOwnUpToLevelNine) {
  struct Case {
    const char* name;
    std::function<void(AnalysticManager*)> send;
    Lines expected;
  };
  const Case cases[] = {
      {"won 9", [](AnalysticManager* a) { a->LogWinLevel(9); }, {"log_win_level_9", "log_win_level level=9"}},
      {"won 10", [](AnalysticManager* a) { a->LogWinLevel(10); }, {"log_win_level level=10"}},
      {"played 1", [](AnalysticManager* a) { a->LogPlayLevel(1); }, {"log_play_level_1", "log_play_level level=1"}},
      {"played 0", [](AnalysticManager* a) { a->LogPlayLevel(0); }, {"log_play_level_0", "log_play_level level=0"}},
      {"lost 3", [](AnalysticManager* a) { a->LogLoseLevel(3); }, {"log_lose_level_3", "log_lose_level level=3"}},
      {"lost 31", [](AnalysticManager* a) { a->LogLoseLevel(31); }, {"log_lose_level level=31"}},
  };
  ReadyFirebase();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the second case would also see the lines of the first.
    sdk::AnalyticsJournal::Clear();
    c.send(AnalysticManager::Instance());
    EXPECT_EQ(Reported(), c.expected);
  }
}

// The limit has no lower end: -1 also builds a numbered name, and its minus sign is not allowed in
// an event name. The refusal is logged and does not stop the common event that follows, so exactly
// one record remains.
TEST_F(Analytics, ANegativeLevelIsStillSentPerLevelAndTheSdkRefusesItsName) {
  ReadyFirebase();
  LogCapture log;
  AnalysticManager::Instance()->LogPlayLevel(-1);
  EXPECT_TRUE(log.Contains("EX Invalid event name 'log_play_level_-1'"));
  EXPECT_EQ(Reported(), Lines{"log_play_level level=-1"});
}

TEST_F(Analytics, EveryOtherEventCarriesItsExactNameAndParameter) {
  struct Case {
    std::function<void(AnalysticManager*)> send;
    // Selects whose records are compared: TrackEvent goes to "attribution", the other calls in the
    // table to "analytics".
    const char* sdkName;
    std::string expected;
  };
  const Case cases[] = {
      {[](AnalysticManager* a) { a->LogUseHammer(3); }, "analytics", "use_hammer type=3"},
      {[](AnalysticManager* a) { a->LogWatchVideo(WatchVideoRewardType::REVIVE); }, "analytics", "watch_video type=REVIVE"},
      {[](AnalysticManager* a) { a->LogWatchVideo(WatchVideoRewardType::NEW_HAMMER); }, "analytics",
       "watch_video type=NEW_HAMMER"},
      {[](AnalysticManager* a) { a->LogWatchVideo(WatchVideoRewardType::BONUS_GEM); }, "analytics",
       "watch_video type=BONUS_GEM"},
      {[](AnalysticManager* a) { a->LogWatchVideo(WatchVideoRewardType::NONE); }, "analytics", "watch_video type=NONE"},
      {[](AnalysticManager* a) { a->LogShowInter(4); }, "analytics", "watch_inters level=4"},
      {[](AnalysticManager* a) { a->LogOnAdLoadFailedEvent(5); }, "analytics", "AdLoadFailed level=5"},
      {[](AnalysticManager* a) { a->LogOnAdDisplayFailedEvent(6); }, "analytics", "AdDisplayFailed level=6"},
      {[](AnalysticManager* a) { a->LogShowNoAds(2); }, "analytics", "log_showNoAds level=2"},
      {[](AnalysticManager* a) { a->LogNextButton(); }, "analytics", "PressNextButton"},
      {[](AnalysticManager* a) { a->TrackEvent("af_inters_ad_eligible"); }, "attribution", "af_inters_ad_eligible"},
  };
  ReadyFirebase();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    sdk::AnalyticsJournal::Clear();
    c.send(AnalysticManager::Instance());
    EXPECT_EQ(Reported(c.sdkName), Lines{c.expected});
    // Counts the records of every SDK together, so an event that also went to the second SDK would
    // fail here.
    EXPECT_EQ(sdk::AnalyticsJournal::ReadAll().size(), 1u);
  }
  // Every value is sent as text.
  sdk::AnalyticsJournal::Clear();
  // Reported() prints the text "4" and the number 4 alike, as level=4, so only the raw record can
  // show the type.
  AnalysticManager::Instance()->LogShowInter(4);
  EXPECT_TRUE(Records("analytics")[0]["params"]["level"].is_string());
}

TEST_F(Analytics, EventsBeforeTheDependencyCheckAnswersAreLostNotQueued) {
  // Held before the component is added, because adding it already starts the check.
  TestAccess::HoldAnalyticsChecks(true);
  LogCapture log;
  auto* firebase = GameObject::Create("Firebase")->AddComponent<FirebaseManager>();
  // No frame has run yet, so the start-up message comes from adding the component itself.
  EXPECT_TRUE(log.Contains("Start Config"));
  for (int i = 0; i < 5; ++i) Frame();
  AnalysticManager::Instance()->LogWinLevel(9);
  AnalysticManager::Instance()->LogNextButton();
  EXPECT_FALSE(firebase->IsFirebaseReady());
  TestAccess::HoldAnalyticsChecks(false);
  TestAccess::WaitForAnalyticsChecks();
  EXPECT_FALSE(firebase->IsLoaded);  // answered on the worker, delivered on the next frame
  Frame();
  EXPECT_TRUE(firebase->IsLoaded);
  EXPECT_EQ(firebase->dependencyStatus, sdk::DependencyStatus::Available);
  // The two events sent while the check was held do not turn up once it has answered; the same
  // call made after this point gives both of its records.
  EXPECT_TRUE(Reported().empty());
  AnalysticManager::Instance()->LogWinLevel(9);
  EXPECT_EQ(Reported(), (Lines{"log_win_level_9", "log_win_level level=9"}));
}

TEST_F(Analytics, AFailedCheckIsLoggedOnceAndDropsEveryEventForGood) {
  // Set before ReadyFirebase(), whose check has to come back with this status.
  Settings::Set("analytics.dependencyStatus", "UnavailableUpdateRequired");
  LogCapture log;
  FirebaseManager* firebase = ReadyFirebase();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Could not resolve all Firebase dependencies: UnavailableUpdateRequired"));
  EXPECT_EQ(firebase->dependencyStatus, sdk::DependencyStatus::UnavailableUpdateRequired);
  // Extra frames give a retry or a repeated error the chance to show; the count at the end still
  // has to be one.
  for (int i = 0; i < 10; ++i) Frame();
  AnalysticManager::Instance()->LogPlayLevel(2);
  // Calls made straight on the manager are dropped too, not just those that come through the
  // front.
  firebase->SetUserProperty("p", "v");
  firebase->LogAnalyticsEvent("score", "ratio", 0.5);
  EXPECT_FALSE(firebase->IsLoaded);
  EXPECT_TRUE(sdk::AnalyticsJournal::ReadAll().empty());
  EXPECT_EQ(log.Count("Could not resolve"), 1u);
}

// The fixture has cleared the manager's instance and nothing here makes a new one. The win event
// must vanish without a crash, while TrackEvent does not depend on that manager.
TEST_F(Analytics, WithoutAnAnalyticsManagerEventsAreDroppedButAttributionStillGoes) {
  AnalysticManager::Instance()->LogWinLevel(9);
  AnalysticManager::Instance()->TrackEvent("af_inters_api_called");
  EXPECT_TRUE(Reported().empty());
  EXPECT_EQ(Reported("attribution"), Lines{"af_inters_api_called"});
}

TEST_F(Analytics, TheFrontIsMadeOnFirstUseKeptAcrossLoadsAndALaterTwinDestroysItself) {
  // The first scene builds nothing, so the front found after loading it can only come from
  // Instance(). The second adds a rival component on an object named Twin.
  world->SetBuildList({{"Menu", [] {}}, {"1", [] { GameObject::Create("Twin")->AddComponent<AnalysticManager>(); }}});
  world->LoadSceneNow(0);
  AnalysticManager* front = AnalysticManager::Instance();
  ASSERT_NE(front, nullptr);
  EXPECT_EQ(front->gameObject()->name, "Analystic Manager");
  EXPECT_EQ(AnalysticManager::Instance(), front);
  // The load is carried out by the frames that follow; two are run so that the twin has been both
  // made and removed before the checks.
  SceneManager::LoadScene(1);
  Frame();
  Frame();
  EXPECT_EQ(AnalysticManager::Instance(), front);
  EXPECT_EQ(FindObjectsOfType<AnalysticManager>().size(), 1u);
  EXPECT_EQ(FindGameObject("Twin"), nullptr);
}

// The opposite rule to the front's: here a later component replaces the earlier one as the
// instance, and both objects are marked to survive loads.
TEST_F(Analytics, TheNewestAnalyticsManagerTakesOver) {
  FirebaseManager* first = ReadyFirebase();
  FirebaseManager* second = ReadyFirebase();
  EXPECT_EQ(FirebaseManager::Instance(), second);
  EXPECT_NE(first, second);
  EXPECT_TRUE(first->gameObject()->dontDestroyOnLoad());
  EXPECT_TRUE(second->gameObject()->dontDestroyOnLoad());
}

// The wrapper is used directly, with no manager and no dependency check. An event with a bare name
// or a parameter list logs a refusal; the single-value forms and SetUserProperty stay silent about
// it.
TEST_F(Analytics, TheWrapperLogsErrorsOfTheListFormsAndSwallowsTheOthers) {
  FirebaseAnalyticsManager wrapper;
  LogCapture log;
  wrapper.LogEvent("bad name");
  wrapper.LogEvent("bad name", {sdk::AnalyticsParameter("level", "1")});
  EXPECT_EQ(log.Count("EX Invalid event name 'bad name'"), 2u);
  // Emptied so that the check for no lines at all covers just the three calls below.
  log.Clear();
  wrapper.LogEvent("bad name", "points", 3);
  wrapper.LogEvent("bad name", "ratio", 0.5);
  wrapper.SetUserProperty("bad name", "v");
  EXPECT_TRUE(log.lines().empty());
  wrapper.LogEvent("score", "points", 3);
  wrapper.LogEvent("score", "ratio", 0.5);
  wrapper.SetUserProperty("favourite", "hammer");
  wrapper.LogPurchase(4.99, "USD");
  auto records = Records("analytics");
  // Refused calls leave no record, so indexes 0 to 3 follow the four valid calls in order. It is
  // an ASSERT because the lines below index into the list.
  ASSERT_EQ(records.size(), 4u);
  // The wrapper keeps numbers as numbers, whereas the front sends its level as text.
  EXPECT_EQ(records[0]["params"]["points"], 3);
  EXPECT_EQ(records[1]["params"]["ratio"], 0.5);
  EXPECT_EQ(records[2]["userProperty"], "favourite");
  EXPECT_EQ(records[3]["event"], "purchase");
  EXPECT_EQ(records[3]["params"]["currency"], "USD");
  EXPECT_EQ(records[3]["params"]["value"], 4.99);
}

}  // namespace
