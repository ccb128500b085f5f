#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/World.h"
#include "engine/platform/LogCapture.h"
#include "sdk/analytics/AnalyticsException.h"
#include "sdk/analytics/AttributionSdk.h"
#include "sdk/analytics/MainThreadQueue.h"
#include "tests/sdk/analytics/AnalyticsJournalFixture.h"
#include "tests/support/TestAccess.h"

using namespace sdk;
using nlohmann::json;

namespace {

using AnalyticsStandIn = AnalyticsJournalFixture;

TEST_F(AnalyticsStandIn, EventsAndPropertiesAreAppendedAsJsonLines) {
  AnalyticsSdk::LogEvent("log_win_level_9");
  AnalyticsSdk::LogEvent("log_win_level", {AnalyticsParameter("level", "9")});
  AnalyticsSdk::LogEvent("score", "points", 12LL);
  AnalyticsSdk::LogEvent("score", "ratio", 0.25);
  AnalyticsSdk::SetUserProperty("favourite", "hammer");
  AnalyticsSdk::LogEvent(AnalyticsSdk::kEventPurchase, {AnalyticsParameter(AnalyticsSdk::kParameterCurrency, "EUR"),
                                                        AnalyticsParameter(AnalyticsSdk::kParameterValue, 1.99)});
  AttributionSdk::TrackInAppEvent("af_inters_api_called", {});
  auto records = AnalyticsJournal::ReadAll();
  ASSERT_EQ(records.size(), 7u);
  EXPECT_EQ(records[0]["event"], "log_win_level_9");
  EXPECT_EQ(records[0]["params"], json::object());
  EXPECT_EQ(records[1]["params"], (json{{"level", "9"}}));
  EXPECT_EQ(records[2]["params"], (json{{"points", 12}}));
  EXPECT_EQ(records[3]["params"], (json{{"ratio", 0.25}}));
  EXPECT_EQ(records[4]["userProperty"], "favourite");
  EXPECT_EQ(records[4]["value"], "hammer");
  EXPECT_EQ(records[5]["event"], "purchase");
  EXPECT_EQ(records[5]["params"], (json{{"currency", "EUR"}, {"value", 1.99}}));
  EXPECT_EQ(records[6]["sdk"], "attribution");
  EXPECT_EQ(records[6]["values"], json::object());
  for (auto& r : records) {
    EXPECT_TRUE(r["time"].is_string());
    EXPECT_EQ(r["time"].get<std::string>().back(), 'Z');
  }
  for (int i = 0; i < 6; ++i) EXPECT_EQ(records[i]["sdk"], "analytics");
}

TEST_F(AnalyticsStandIn, NamesTheRealSdkRefusesThrowAndWriteNothing) {
  const std::vector<std::string> bad = {"", "9lives", "log_play_level_-1", "sdk_x", "has space",
                                        std::string(41, 'a')};
  for (const auto& name : bad) {
    SCOPED_TRACE(name);
    EXPECT_THROW(AnalyticsSdk::LogEvent(name), AnalyticsException);
    EXPECT_THROW(AnalyticsSdk::LogEvent("ok", {AnalyticsParameter(name, "v")}), AnalyticsException);
  }
  EXPECT_THROW(AnalyticsSdk::LogEvent("ok", {AnalyticsParameter("v", std::string(101, 'x'))}), AnalyticsException);
  EXPECT_THROW(AnalyticsSdk::SetUserProperty("p", std::string(37, 'x')), AnalyticsException);
  EXPECT_NO_THROW(AnalyticsSdk::LogEvent(std::string(40, 'a')));
  EXPECT_EQ(AnalyticsJournal::ReadAll().size(), 1u);
}

TEST_F(AnalyticsStandIn, TheDependencyCheckRunsOnAWorkerAndAnswersOnTheMainThread) {
  struct Case {
    const char* setting;
    DependencyStatus expected;
  };
  const Case cases[] = {
      {nullptr, DependencyStatus::Available},
      {"UnavailableMissing", DependencyStatus::UnavailableMissing},
      {"Nonsense", DependencyStatus::UnavailableOther},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting ? c.setting : "default");
    engine::Settings::Reset();
    if (c.setting) engine::Settings::Set("analytics.dependencyStatus", c.setting);
    engine::World world;
    std::thread::id mainThread = std::this_thread::get_id();
    std::thread::id answeredOn;
    std::optional<DependencyStatus> answer;
    AnalyticsSdk::CheckAndFixDependenciesAsync([&](DependencyStatus s) {
      answer = s;
      answeredOn = std::this_thread::get_id();
    });
    TestAccess::WaitForAnalyticsChecks();
    EXPECT_FALSE(answer.has_value());  // finished on the worker, but not yet delivered
    world.Frame(1.0 / 60.0);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, c.expected);
    EXPECT_EQ(answeredOn, mainThread);
  }
}

TEST_F(AnalyticsStandIn, AHeldCheckAnswersOnlyOnceReleased) {
  engine::World world;
  TestAccess::HoldAnalyticsChecks(true);
  bool answered = false;
  AnalyticsSdk::CheckAndFixDependenciesAsync([&](DependencyStatus) { answered = true; });
  for (int i = 0; i < 20; ++i) {
    world.Frame(1.0 / 60.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_FALSE(answered);
  TestAccess::HoldAnalyticsChecks(false);
  TestAccess::WaitForAnalyticsChecks();
  world.Frame(1.0 / 60.0);
  EXPECT_TRUE(answered);
}

TEST_F(AnalyticsStandIn, WorkPostedFromAnyThreadRunsInTheNextPumpedFrameEvenWhilePaused) {
  engine::World world;
  MainThreadQueue::EnsurePump();
  world.SetPaused(engine::World::PauseReason::FullScreenAd, true);
  int runs = 0;
  std::thread([&] { MainThreadQueue::Post([&] { ++runs; }); }).join();
  EXPECT_EQ(runs, 0);
  world.Frame(1.0 / 60.0);
  EXPECT_EQ(runs, 1);
}

using SocialStandIn = AnalyticsJournalFixture;

TEST_F(SocialStandIn, LoggedOutByDefaultAndATestUserBySetting) {
  struct Case {
    const char* user;
    bool fails;
    bool initialized, loggedIn;
  };
  const Case cases[] = {{nullptr, false, true, false}, {"10001", false, true, true}, {"10001", true, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.user ? c.user : "nobody");
    engine::Settings::Reset();
    TestAccess::ResetSocialSdk();
    if (c.user) engine::Settings::Set("social.testUserId", c.user);
    engine::Settings::Set("social.initFails", c.fails);
    engine::World world;
    int completions = 0;
    SocialSdk::Init([&] { ++completions; }, nullptr);
    EXPECT_FALSE(SocialSdk::IsInitialized());
    world.Frame(1.0 / 60.0);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(SocialSdk::IsInitialized(), c.initialized);
    EXPECT_EQ(SocialSdk::IsLoggedIn(), c.loggedIn);
    EXPECT_EQ(SocialSdk::CurrentAccessTokenUserId().has_value(), c.loggedIn);
    if (c.loggedIn) {
      EXPECT_EQ(*SocialSdk::CurrentAccessTokenUserId(), c.user);
    }
  }
}

TEST_F(SocialStandIn, ActivationsAreJournaledAndTheVisibilityCallbackGetsTheFlag) {
  engine::World world;
  std::vector<bool> shown;
  SocialSdk::Init(nullptr, [&](bool isShown) { shown.push_back(isShown); });
  world.Frame(1.0 / 60.0);
  SocialSdk::ActivateApp();
  SocialSdk::SimulateGameShown(false);
  SocialSdk::SimulateGameShown(true);
  EXPECT_EQ(shown, (std::vector<bool>{false, true}));
  EXPECT_EQ(SocialSdk::ActivationCount(), 1);
  EXPECT_EQ(EventNames("social"), std::vector<std::string>{"activate_app"});
}

}  // namespace
