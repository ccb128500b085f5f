/*
 * Runs the ad manager against a scripted ad network and checks its load requests, log lines,
 * analytics events and callbacks. Start takes one list per ad kind, interstitial first, in which
 * false makes the load at that position fail. Tests then show ads, raise the SDK's events by hand
 * or let game time pass. For a rewarded video, the request stores the callbacks, an SDK event
 * queues the success callback, and the bus runs it on a later frame. The platform decides which
 * event does the queueing, so several tests run once as a phone and once as a desktop.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/platform/LogCapture.h"
#include "tests/game/ads/MediationFixture.h"
#include "tests/support/TestAccess.h"

using namespace engine;
using sdk::MediationSdk;

namespace {

using MaxMediation = MediationFixture;

// The parameters of exactly one event that carried one text parameter.
std::vector<nlohmann::json> OneParameter(const std::string& name, const std::string& value) {
  nlohmann::json params = nlohmann::json::object();
  params[name] = value;
  return {params};
}

TEST_F(MaxMediation, StartsTheSdkOnItsFirstFrameAndKeepsOneAdOfEachKindLoaded) {
  LogCapture log;
  Start();
  EXPECT_EQ(MaxMediationManager::instance.get(), manager);
  EXPECT_EQ(log.Count("MAX SDK Initialized"), 1u);
  EXPECT_EQ(net->sdkKey(), Settings::GetString("ads.maxSdkKey"));
  EXPECT_FALSE(net->sdkKey().empty());
  // The order is fixed too: the interstitial is requested first, then the rewarded video.
  ASSERT_EQ(net->loadRequests().size(), 2u);
  EXPECT_EQ(net->loadRequests()[0].adUnitId, Settings::GetString("ads.interstitialAdUnitId"));
  EXPECT_EQ(net->loadRequests()[1].adUnitId, Settings::GetString("ads.rewardedAdUnitId"));
  EXPECT_TRUE(log.Contains("Interstitial loaded"));
  EXPECT_TRUE(log.Contains("Rewarded ad loaded"));
  EXPECT_TRUE(manager->IsRewardAdsReady());
  EXPECT_EQ(EventNames("attribution"), std::vector<std::string>{"af_inters_api_called"});
  sdk::TestBanner* banner = net->banner(manager->BannerAdUnitId);
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->position(), sdk::BannerPosition::BottomCenter);
  EXPECT_EQ(banner->strip()->color(), Color(0, 0, 0, 1));
  EXPECT_FALSE(banner->visible());  // created, not shown
}

TEST_F(MaxMediation, BeforeTheSdkIsInitialisedNothingIsReadyAndInterstitialsFallBack) {
  Settings::Set("adNetwork.initDelaySeconds", 1.0);
  Settings::Set("adNetwork.loadDelaySeconds", 0.5);
  LogCapture log;
  Start();
  EXPECT_FALSE(manager->IsRewardAdsReady());
  bool paid = false;
  manager->ShowRewardedAd([&] { paid = true; }, nullptr, WatchVideoRewardType::REVIVE);
  manager->ShowInterstitial();
  EXPECT_TRUE(log.Contains("Show Orlek Interstial"));
  EXPECT_EQ(net->screen(), nullptr);
  EXPECT_FALSE(log.Contains("MAX SDK Initialized"));
  // Initialising takes 1 s and loading another 0.5 s, so the ads are ready at about 1.5 s.
  RunSeconds(1.6);
  EXPECT_TRUE(log.Contains("MAX SDK Initialized"));
  EXPECT_TRUE(manager->IsRewardAdsReady());
  EXPECT_FALSE(paid);
}

// Failed loads retry after 2, 4, 8, 16, 32 and then always 64 s, each kind with its own counter.
TEST_F(MaxMediation, FailedLoadsRetryAfterADoublingDelayCappedAt64Seconds) {
  struct Case {
    const char* name;
    Format failing;
  };
  const Case cases[] = {{"interstitial", Format::Interstitial}, {"rewarded", Format::Rewarded}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    // Eight failures cover the first load and seven retries, enough to see the 64 s delay twice.
    std::vector<bool> failures(8, false);
    sdk::AnalyticsJournal::Clear();
    if (c.failing == Format::Interstitial)
      Start(failures, {});
    else
      Start({}, failures);
    const double step = 0.05;
    // The requests fall at about 0, 2, 6, 14, 30, 62, 126 and 190 s. The run ends at 191 s, well
    // before a ninth would be due at 254 s.
    RunSeconds(2 + 4 + 8 + 16 + 32 + 64 + 64 + 1, step);
    std::vector<double> times;
    for (const auto& r : net->loadRequests())
      if (r.format == c.failing) times.push_back(r.gameTime);
    ASSERT_EQ(times.size(), 8u);
    const double expected[] = {2, 4, 8, 16, 32, 64, 64};
    // A retry can only start on a frame, so it may come up to one step late.
    for (size_t i = 0; i < 7; ++i) EXPECT_NEAR(times[i + 1] - times[i], expected[i], step + 1e-6) << "retry " << i + 1;
    bool inter = c.failing == Format::Interstitial;
    // Only the delay is capped: it stops growing at the sixth failure, while the counter goes on
    // to 8.
    EXPECT_EQ(inter ? manager->interstitialRetryAttempt : manager->rewardedRetryAttempt, 8);
    EXPECT_EQ(inter ? manager->rewardedRetryAttempt : manager->interstitialRetryAttempt, 0);
    // The kind that loaded was requested once and not again, so the failures of one kind do not
    // set off loads of the other.
    EXPECT_EQ(net->LoadRequestCount(inter ? Format::Rewarded : Format::Interstitial), 1);
    if (inter)
      EXPECT_EQ(log.Count("Interstitial failed to load with error code: NoFill"), 8u);
    else
      EXPECT_EQ(log.Count("Rewarded ad failed to load with error code: [MediationErrorInfo code: NoFill, message: "
                          "No ad to show]"),
                8u);
  }
}

TEST_F(MaxMediation, ASuccessfulLoadStartsTheRetriesFromTwoSecondsAgain) {
  // Two failures, a fill, then a failure for the load that follows the closed ad. The fifth load
  // lies beyond the list and fills.
  Start({false, false, true, false});
  // The retries come at 2 s and 6 s, so the third load has been made and filled by 6.5 s.
  RunSeconds(2 + 4 + 0.5);
  ASSERT_EQ(net->LoadRequestCount(Format::Interstitial), 3);
  EXPECT_EQ(manager->interstitialRetryAttempt, 0);
  manager->ShowInterstitial();
  net->screen()->closeButton()->onClick.Invoke();
  Frame();  // closed: the next load starts at once and fails
  ASSERT_EQ(net->LoadRequestCount(Format::Interstitial), 4);
  double failedAt = net->loadRequests().back().gameTime;
  RunSeconds(3);
  ASSERT_EQ(net->LoadRequestCount(Format::Interstitial), 5);
  // Without the reset by the successful load, this third failure would have waited 8 s instead of
  // 2.
  EXPECT_NEAR(net->loadRequests().back().gameTime - failedAt, 2.0, 1.0 / 60.0 + 1e-6);
  EXPECT_EQ(manager->interstitialRetryAttempt, 0);  // the retry filled
}

// A watched video pays once, through the bus, after the SDK's own call; on a phone the reward event
// queues it, elsewhere the close does.
TEST_F(MaxMediation, AWatchedVideoPaysOnceWithThePlatformsLogLines) {
  struct Case {
    const char* name;
    RuntimePlatform platform;
    WatchVideoRewardType type;
    const char* typeName;
    bool queuedByReward;
  };
  const Case cases[] = {
      {"android", RuntimePlatform::Android, WatchVideoRewardType::REVIVE, "REVIVE", true},
      {"ios", RuntimePlatform::IPhonePlayer, WatchVideoRewardType::NEW_HAMMER, "NEW_HAMMER", true},
      {"desktop", RuntimePlatform::LinuxPlayer, WatchVideoRewardType::BONUS_GEM, "BONUS_GEM", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestAccess::SetPlatform(c.platform);
    sdk::AnalyticsJournal::Clear();
    Start();
    // Capture starts after Start so that the lines of the first loads stay out of the exact list
    // compared below.
    LogCapture log;
    int paid = 0, failed = 0;
    int hiddenFrame = -1;
    // Notes the frame on which the SDK reports the close, to set against the frame of the payment.
    MediationSdk::Callbacks().Rewarded.OnAdHiddenEvent.Subscribe(
        [&](const std::string&, const sdk::MediationAdInfo&) { hiddenFrame = frames; });
    manager->ShowRewardedAd([&] { ++paid; }, [&] { ++failed; }, c.type);
    ASSERT_NE(net->screen(), nullptr);
    EXPECT_TRUE(world->isPaused());
    EXPECT_EQ(Params("watch_video"), OneParameter("type", c.typeName));
    int paidFrame = -1;
    // The bound makes a video that never pays fail the checks below instead of looping for ever.
    for (int i = 0; i < 3600 && paidFrame < 0; ++i) {
      Frame();
      if (paid) paidFrame = frames;
    }
    // The extra second would reveal a second payment, and it gives the reload time to log its
    // line.
    RunSeconds(1);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(failed, 0);
    // This holds on phones too, where the reward event queues the callback before the close: the
    // world is paused while the ad is up, so the queued call has to wait.
    EXPECT_EQ(paidFrame, hiddenFrame + 1);  // the first running frame after the ad
    std::vector<std::string> lines;
    for (const auto& l : log.lines()) lines.push_back(l.text);
    std::vector<std::string> expected = {"Rewarded ad displayed", "Rewarded ad received reward"};
    if (c.queuedByReward) expected.push_back("Watch video Success Callback!");
    expected.push_back("Rewarded ad dismissed");
    // On phones the reward event has already taken the stored callback, so the close finds none.
    // On the desktop the close is what queues it.
    expected.push_back(c.queuedByReward ? "Don't have any callback" : "Do Callback Success");
    expected.push_back("Rewarded ad loaded");
    EXPECT_EQ(lines, expected);
    EXPECT_FALSE(manager->m_WatchVideoSuccessCallback);
    TestAccess::SetPlatform(RuntimePlatform::LinuxPlayer);
  }
}

// The frame rule on its own, with the SDK's events raised on a running world.
TEST_F(MaxMediation, TheCallbackRunsOnTheFrameAfterTheEventThatQueuedIt) {
  for (RuntimePlatform platform : {RuntimePlatform::Android, RuntimePlatform::LinuxPlayer}) {
    bool phone = platform == RuntimePlatform::Android;
    SCOPED_TRACE(phone ? "android" : "desktop");
    TestAccess::SetPlatform(platform);
    Start();
    int paid = 0;
    // Setting the callback directly puts no ad on screen, so the world is not paused and the
    // frames between event and call can be counted.
    manager->m_WatchVideoSuccessCallback = [&] { ++paid; };
    auto& events = MediationSdk::Callbacks().Rewarded;
    sdk::MediationAdInfo info{manager->RewardedAdUnitId, "REWARDED", "test"};
    events.OnAdReceivedRewardEvent.Raise(manager->RewardedAdUnitId, sdk::MediationReward{"reward", 1}, info);
    EXPECT_EQ(paid, 0);  // never inside the SDK's call
    Frame();
    // The phone has queued the callback at the reward and runs it now; the desktop has only noted
    // the reward and waits for the close.
    EXPECT_EQ(paid, phone ? 1 : 0);
    LogCapture log;
    events.OnAdHiddenEvent.Raise(manager->RewardedAdUnitId, info);
    EXPECT_EQ(log.Contains("Don't have any callback"), phone);
    // The close does not pay inside the SDK's call either: the desktop count is still 0 here and
    // reaches 1 on the next frame.
    EXPECT_EQ(paid, phone ? 1 : 0);
    Frame();
    EXPECT_EQ(paid, 1);
    RunSeconds(0.5);
    EXPECT_EQ(paid, 1);
  }
}

TEST_F(MaxMediation, ClosingTheVideoEarlyPaysNothingAndTheNextRequestStartsClean) {
  for (RuntimePlatform platform : {RuntimePlatform::Android, RuntimePlatform::LinuxPlayer}) {
    TestAccess::SetPlatform(platform);
    Start();
    LogCapture log;
    int first = 0, second = 0;
    manager->ShowRewardedAd([&] { ++first; }, nullptr, WatchVideoRewardType::BONUS_GEM);
    // Three seconds is too early for the reward, as the missing reward line below confirms.
    RunSeconds(3);
    net->screen()->closeButton()->onClick.Invoke();
    RunSeconds(2);
    EXPECT_EQ(net->screen(), nullptr);
    EXPECT_EQ(first, 0);
    EXPECT_TRUE(log.Contains("Don't have any callback"));
    EXPECT_FALSE(log.Contains("Rewarded ad received reward"));
    ASSERT_TRUE(manager->IsRewardAdsReady());  // reloaded at once after the close
    // The unpaid first callback may still be stored at this point; the new request replaces it, so
    // watching this video must pay only the second.
    manager->ShowRewardedAd([&] { ++second; }, nullptr, WatchVideoRewardType::BONUS_GEM);
    EXPECT_FALSE(manager->m_IsWatchSuccess);
    RunUntilAdCloses();
    RunSeconds(0.1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
  }
}

TEST_F(MaxMediation, ARequestWithoutAVideoOrInTestModeStoresItsCallbacksAndNothingElse) {
  struct Case {
    const char* name;
    bool isTest;
    bool videoReady;
  };
  const Case cases[] = {{"no video ready", false, false}, {"test mode", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.videoReady)
      Start();
    else
      Start({}, {false});
    manager->isTest = c.isTest;
    ASSERT_EQ(manager->IsRewardAdsReady(), c.videoReady);  // readiness ignores isTest
    int paid = 0, failed = 0;
    // Set by hand to show that a request clears the flag even when it shows no video.
    manager->m_IsWatchSuccess = true;  // left over from an earlier video
    manager->ShowRewardedAd([&] { ++paid; }, [&] { ++failed; }, WatchVideoRewardType::REVIVE);
    EXPECT_FALSE(manager->m_IsWatchSuccess);
    EXPECT_TRUE(manager->m_WatchVideoSuccessCallback);
    EXPECT_TRUE(manager->m_WatchVideoFailCallback);
    EXPECT_EQ(net->screen(), nullptr);
    EXPECT_FALSE(world->isPaused());
    // Long enough for the failed load of the first case to be retried after 2 s, so a stored
    // request must not start a video by itself later on.
    RunSeconds(20);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(failed, 0);
    EXPECT_TRUE(Params("watch_video").empty());
    EXPECT_EQ(net->ShowCount(Format::Rewarded), 0);
  }
}

TEST_F(MaxMediation, OfTwoRequestsBeforeAPayoutOnlyTheSecondCallbackRuns) {
  Start();
  int first = 0, second = 0;
  manager->ShowRewardedAd([&] { ++first; }, nullptr, WatchVideoRewardType::BONUS_GEM);
  RunSeconds(1);
  // Only one success callback is kept, so the video already running, shown for BONUS_GEM, ends up
  // paying the REVIVE request.
  manager->ShowRewardedAd([&] { ++second; }, nullptr, WatchVideoRewardType::REVIVE);  // the video is on screen
  RunUntilAdCloses();
  RunSeconds(0.1);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(Params("watch_video").size(), 1u);  // the second request showed nothing
}

TEST_F(MaxMediation, AVideoThatFailsToDisplayReloadsAtOnceAndCallsNothing) {
  Start();
  // Scripted after Start, so the video loads normally and fails only when it is to be shown.
  net->ScriptDisplayFailure(Format::Rewarded, sdk::MediationErrorCode::NetworkError);
  LogCapture log;
  int paid = 0;
  int loadsBefore = net->LoadRequestCount(Format::Rewarded);
  manager->ShowRewardedAd([&] { ++paid; }, nullptr, WatchVideoRewardType::REVIVE);
  Frame();
  EXPECT_TRUE(log.Contains("Rewarded ad failed to display with error code: [MediationErrorInfo code: NetworkError"));
  // The reload comes within one frame; the doubling delay applies to failed loads, not to failed
  // displays.
  EXPECT_EQ(net->LoadRequestCount(Format::Rewarded), loadsBefore + 1);
  RunSeconds(1);
  EXPECT_EQ(paid, 0);
  EXPECT_TRUE(manager->IsRewardAdsReady());
}

TEST_F(MaxMediation, AReadyInterstitialShowsAndIsReportedWithTheSavedLevel) {
  Start();
  PlayerPrefs::SetInt("LevelNumberEndless", 7);
  // Capture starts after the first load, so the single "Interstitial loaded" counted below belongs
  // to the reload after the close.
  LogCapture log;
  manager->ShowInterstitial();
  ASSERT_NE(net->screen(), nullptr);
  EXPECT_EQ(net->screen()->kind(), sdk::TestAdScreen::Kind::Interstitial);
  // The show is reported inside the call, while the SDK's displayed event is checked only after
  // the next frame.
  EXPECT_EQ(Params("watch_inters"), OneParameter("level", "7"));
  Frame();
  EXPECT_TRUE(log.Contains("OnInterstitalDisplayed"));
  EXPECT_EQ(EventNames("attribution"), (std::vector<std::string>{"af_inters_api_called", "af_inters_ad_displayed"}));
  RunUntilAdCloses();
  Frame();
  EXPECT_TRUE(log.Contains("Interstitial dismissed"));
  // The first load and the one started by the close.
  EXPECT_EQ(net->LoadRequestCount(Format::Interstitial), 2);
  EXPECT_EQ(log.Count("Interstitial loaded"), 1u);
  EXPECT_FALSE(log.Contains("Show Orlek Interstial"));
}

TEST_F(MaxMediation, WithoutAnInterstitialTheHouseAdIsAskedForAndTheMissingAdReported) {
  Start({false});
  PlayerPrefs::SetInt("LevelNumberEndless", 12);
  LogCapture log;
  // No frame runs between this call and the checks, so the fallback has to happen inside the call,
  // and the retry due after 2 s cannot fill in the meantime.
  manager->ShowInterstitial();
  EXPECT_TRUE(log.Contains("Show Orlek Interstial"));
  EXPECT_EQ(Params("log_showNoAds"), OneParameter("level", "12"));
  EXPECT_TRUE(Params("watch_inters").empty());
  EXPECT_EQ(net->screen(), nullptr);
  EXPECT_FALSE(world->isPaused());
}

TEST_F(MaxMediation, AnInterstitialThatFailsToDisplayLoadsAgainAtOnce) {
  Start();
  net->ScriptDisplayFailure(Format::Interstitial, sdk::MediationErrorCode::AdDisplayFailed);
  LogCapture log;
  manager->ShowInterstitial();
  Frame();
  EXPECT_TRUE(log.Contains("Interstitial failed to display with error code: AdDisplayFailed"));
  // The first load plus one made within a frame of the failure, with no retry delay.
  EXPECT_EQ(net->LoadRequestCount(Format::Interstitial), 2);
}

TEST_F(MaxMediation, TestModeShowsNoAdWhileLoadingGoesOn) {
  // Must be set before Start, because the manager takes its isTest from this setting as it starts.
  Settings::Set("ads.isTest", true);
  Start();
  EXPECT_TRUE(manager->isTest);
  LogCapture log;
  manager->ShowInterstitial();
  manager->ShowBanner();
  EXPECT_EQ(net->screen(), nullptr);
  EXPECT_FALSE(net->banner(manager->BannerAdUnitId)->visible());
  // In test mode the house ad is not asked for either, unlike when an interstitial is merely
  // missing.
  EXPECT_FALSE(log.Contains("Show Orlek Interstial"));
  EXPECT_TRUE(manager->IsRewardAdsReady());
  EXPECT_EQ(net->ShowCount(Format::Interstitial), 0);
}

TEST_F(MaxMediation, TheBannerToggleFollowsItsOwnFlagNotShowBanner) {
  Start();
  sdk::TestBanner* banner = net->banner(manager->BannerAdUnitId);
  // Shows the banner but leaves isBannerShowing false, so it takes two toggles to hide it: the
  // first only brings the flag into line.
  manager->ShowBanner();
  EXPECT_TRUE(banner->visible());
  EXPECT_FALSE(manager->isBannerShowing);
  manager->ToggleBannerVisibility();  // the flag was still false: shows again
  EXPECT_TRUE(banner->visible());
  EXPECT_TRUE(manager->isBannerShowing);
  manager->ToggleBannerVisibility();
  EXPECT_FALSE(banner->visible());
  EXPECT_FALSE(manager->isBannerShowing);
}

TEST_F(MaxMediation, WithoutTheBusTheSuccessCallbackIsDroppedWithAWarning) {
  // On a phone the reward event alone queues the callback, so the test needs no close event.
  TestAccess::SetPlatform(RuntimePlatform::Android);
  Start();
  LogCapture log;
  int paid = 0;
  manager->m_WatchVideoSuccessCallback = [&] { ++paid; };
  // The bus has to be gone before the event is raised, hence the immediate form of destroying it.
  DestroyImmediate(EventManager::m_Instance->gameObject());
  MediationSdk::Callbacks().Rewarded.OnAdReceivedRewardEvent.Raise(
      manager->RewardedAdUnitId, sdk::MediationReward{"reward", 1}, sdk::MediationAdInfo{});
  // Runs past the next frame, on which the bus would have made the call, so a late payment would
  // show.
  RunSeconds(0.1);
  EXPECT_EQ(paid, 0);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no bus for a deferred call"));
}

}  // namespace
