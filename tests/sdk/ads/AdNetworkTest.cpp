#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/LogCapture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/sdk/ads/AdNetworkFixture.h"

using namespace engine;
using namespace sdk;

namespace {

using Format = AdNetwork::Format;
const std::string kInter = "inter-unit";
const std::string kRewarded = "rewarded-unit";

// Counts the game's own frames: it stands still while an ad pauses the world.
class UpdateCounter : public Behaviour {
 public:
  int updates = 0;
  void Update() override { ++updates; }
};

using AdNetworkLoads = AdNetworkFixture;

TEST_F(AdNetworkLoads, ByDefaultEveryLoadFillsAfterTheLoadDelay) {
  MakeInitializedWorld();
  EXPECT_DOUBLE_EQ(net->settings.loadDelaySeconds, 0.5);
  MediationSdk::LoadInterstitial(kInter);
  MediationSdk::LoadRewardedAd(kRewarded);
  EXPECT_TRUE(journal.empty());  // nothing is raised inside the call
  RunSeconds(0.45);
  EXPECT_FALSE(MediationSdk::IsInterstitialReady(kInter));
  EXPECT_FALSE(Has("inter.loaded"));
  RunSeconds(0.1);
  EXPECT_TRUE(MediationSdk::IsInterstitialReady(kInter));
  EXPECT_TRUE(MediationSdk::IsRewardedAdReady(kRewarded));
  EXPECT_FALSE(MediationSdk::IsRewardedAdReady(kInter));  // readiness is per format and unit
  EXPECT_EQ(Names(), (std::vector<std::string>{"inter.loaded", "rewarded.loaded"}));
  MediationSdk::LoadInterstitial(kInter);  // one ad per unit: a loaded unit does not load again
  RunSeconds(1);
  EXPECT_EQ(Count("inter.loaded"), 1);
}

TEST_F(AdNetworkLoads, NothingLoadsBeforeTheSdkIsInitialised) {
  Settings::Set("adNetwork.initDelaySeconds", 0.3);
  MakeWorld();
  LogCapture log;
  MediationSdk::LoadInterstitial(kInter);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "before the SDK is initialised"));
  MediationSdk::InitializeSdk();
  RunSeconds(0.25);
  EXPECT_FALSE(MediationSdk::IsInitialized());
  EXPECT_TRUE(RunUntil("sdk.initialized", 0.2));
  RunSeconds(1);
  EXPECT_FALSE(MediationSdk::IsInterstitialReady(kInter));
  EXPECT_FALSE(Has("inter.loaded"));
}

TEST_F(AdNetworkLoads, NetworkSettingsShapeEveryLoad) {
  struct Case {
    const char* name;
    double fillRate;
    double delay;
    const char* errorCode;
    const char* expected;  // the event after the delay
    MediationErrorCode code;
  };
  const Case cases[] = {
      {"no fill", 0.0, 0.5, "NoFill", "inter.loadFailed", MediationErrorCode::NoFill},
      {"timeout", 0.0, 2.0, "NetworkTimeout", "inter.loadFailed", MediationErrorCode::NetworkTimeout},
      {"unknown code falls back", 0.0, 0.2, "Bogus", "inter.loadFailed", MediationErrorCode::NoFill},
      {"full fill, slow", 1.0, 3.0, "NoFill", "inter.loaded", MediationErrorCode::Unspecified},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Settings::Set("adNetwork.fillRate", c.fillRate);
    Settings::Set("adNetwork.loadDelaySeconds", c.delay);
    Settings::Set("adNetwork.loadErrorCode", c.errorCode);
    LogCapture log;
    MakeInitializedWorld();
    lastError = MediationErrorCode::Unspecified;
    MediationSdk::LoadInterstitial(kInter);
    RunSeconds(c.delay - 0.05);
    EXPECT_TRUE(journal.empty());
    RunSeconds(0.1);
    EXPECT_EQ(Names(), std::vector<std::string>{c.expected});
    EXPECT_EQ(lastError, c.code);
    EXPECT_EQ(log.Contains(LogLevel::Warning, "unknown error code 'Bogus'"), std::string(c.errorCode) == "Bogus");
  }
}

TEST_F(AdNetworkLoads, APartialFillRateFillsSomeLoadsAndFailsTheOthers) {
  Settings::Set("adNetwork.fillRate", 0.5);
  Settings::Set("adNetwork.loadDelaySeconds", 0.0);
  MakeInitializedWorld();
  for (int i = 0; i < 200; ++i) {
    if (!MediationSdk::IsInterstitialReady(kInter)) MediationSdk::LoadInterstitial(kInter);
    Frame();
    if (MediationSdk::IsInterstitialReady(kInter)) {
      MediationSdk::ShowInterstitial(kInter);
      net->screen()->closeButton()->onClick.Invoke();  // closed at once, ready for the next load
      Frame();
    }
  }
  EXPECT_GT(Count("inter.loaded"), 50);
  EXPECT_GT(Count("inter.loadFailed"), 50);
}

TEST_F(AdNetworkLoads, ScriptedOutcomesComeBeforeTheFillRate) {
  Settings::Set("adNetwork.loadDelaySeconds", 0.0);
  MakeInitializedWorld();
  net->ScriptLoads(Format::Rewarded, {false, false, true});
  for (int i = 0; i < 4; ++i) {
    MediationSdk::LoadRewardedAd(kRewarded);
    Frame();
  }
  EXPECT_EQ(Names(), (std::vector<std::string>{"rewarded.loadFailed", "rewarded.loadFailed", "rewarded.loaded"}));
  EXPECT_EQ(net->LoadRequestCount(Format::Rewarded), 4);
  EXPECT_EQ(net->LoadRequestCount(Format::Interstitial), 0);
}

using TestAds = AdNetworkFixture;

TEST_F(TestAds, AnInterstitialCoversTheGameCountsDownInPausedFramesAndClosesByItsButton) {
  Settings::Set("adNetwork.loadDelaySeconds", 0.0);
  MakeInitializedWorld();
  auto* counter = GameObject::Create("counter")->AddComponent<UpdateCounter>();
  MediationSdk::LoadInterstitial(kInter);
  Frame();
  ASSERT_TRUE(MediationSdk::IsInterstitialReady(kInter));
  journal.clear();
  MediationSdk::ShowInterstitial(kInter);
  ASSERT_NE(net->screen(), nullptr);
  EXPECT_TRUE(world->isPaused());
  EXPECT_FALSE(Has("inter.displayed"));  // raised later, on the main thread's pass
  EXPECT_EQ(net->screen()->countdownText()->text, "Ad ends in 5");
  EXPECT_FALSE(MediationSdk::IsInterstitialReady(kInter));

  int updatesBefore = counter->updates;
  double gameTime = Time::timeAsDouble;
  RunSeconds(2.0);
  EXPECT_TRUE(Has("inter.displayed"));
  EXPECT_EQ(counter->updates, updatesBefore);  // the game stood still
  EXPECT_DOUBLE_EQ(Time::timeAsDouble, gameTime);
  EXPECT_EQ(net->screen()->countdownText()->text, "Ad ends in 3");

  // The close button is on top of everything and takes the pointer while the game is paused.
  Button* close = net->screen()->closeButton();
  input->Tap(close->ScreenCenter());
  Frame();
  Frame();
  EXPECT_EQ(net->screen(), nullptr);
  EXPECT_FALSE(world->isPaused());
  EXPECT_EQ(Names(), (std::vector<std::string>{"inter.displayed", "inter.hidden"}));
  Frame();
  EXPECT_GT(counter->updates, updatesBefore);
  EXPECT_GT(Time::timeAsDouble, gameTime);
}

TEST_F(TestAds, ARewardedVideoPaysOnlyWhenWatchedToTheEnd) {
  struct Case {
    const char* name;
    double closeAt;  // seconds after the show; negative: never pressed
    double autoClose;
    bool rewarded;
  };
  const Case cases[] = {
      {"watched, closes itself", -1, 1.0, true},
      {"watched, then closed by the player", 15.5, -1, true},
      {"closed early", 5.0, 1.0, false},
      {"closed a moment before the end", 14.9, 1.0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Settings::Set("adNetwork.loadDelaySeconds", 0.0);
    Settings::Set("adNetwork.autoCloseSeconds", c.autoClose);
    MakeInitializedWorld();
    MediationSdk::LoadRewardedAd(kRewarded);
    Frame();
    journal.clear();
    MediationSdk::ShowRewardedAd(kRewarded);
    ASSERT_NE(net->screen(), nullptr);
    EXPECT_EQ(net->screen()->countdownText()->text, "Reward in 15");
    double shown = 0;
    bool pressed = false;
    while (shown < 30 && !Has("rewarded.hidden")) {
      if (c.closeAt >= 0 && !pressed && shown >= c.closeAt) {
        net->screen()->closeButton()->onClick.Invoke();  // the pointer path has a test of its own
        pressed = true;
      }
      Frame();
      shown += 1.0 / 60.0;
      if (Has("rewarded.reward") && net->screen()) {
        EXPECT_EQ(net->screen()->countdownText()->text, "Reward earned");
      }
    }
    RunSeconds(1);
    std::vector<std::string> expected = {"rewarded.displayed"};
    if (c.rewarded) expected.push_back("rewarded.reward");
    expected.push_back("rewarded.hidden");
    EXPECT_EQ(Names(), expected);
    EXPECT_FALSE(world->isPaused());
    if (c.closeAt < 0) {
      EXPECT_NEAR(shown, 16.0, 0.05);  // 15 s countdown, closed itself 1 s later
    }
  }
}

TEST_F(TestAds, WithoutAutoCloseTheFinishedAdWaitsForTheCloseButton) {
  Settings::Set("adNetwork.loadDelaySeconds", 0.0);
  Settings::Set("adNetwork.autoCloseSeconds", -1.0);
  Settings::Set("adNetwork.interstitialSeconds", 1.0);
  MakeInitializedWorld();
  MediationSdk::LoadInterstitial(kInter);
  Frame();
  MediationSdk::ShowInterstitial(kInter);
  RunSeconds(10);
  ASSERT_NE(net->screen(), nullptr);
  EXPECT_EQ(net->screen()->countdownText()->text, "Ad finished");
  EXPECT_TRUE(world->isPaused());
  net->screen()->closeButton()->onClick.Invoke();
  EXPECT_TRUE(RunUntil("inter.hidden", 0.1));
}

TEST_F(TestAds, LearnMoreReportsAClickAndPressesNeverReachTheGameBelow) {
  Settings::Set("adNetwork.loadDelaySeconds", 0.0);
  MakeInitializedWorld();
  Canvas* game = RectTransform::Create("GameCanvas")->gameObject()->AddComponent<Canvas>();
  RectTransform* full = RectTransform::Create("GameButton", game->transform());
  full->anchorMin = Vector2(0, 0);
  full->anchorMax = Vector2(1, 1);
  full->sizeDelta = Vector2(0, 0);
  full->gameObject()->AddComponent<Image>();
  int gameClicks = 0;
  full->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++gameClicks; });
  MediationSdk::LoadRewardedAd(kRewarded);
  Frame();
  MediationSdk::ShowRewardedAd(kRewarded);
  input->Tap(net->screen()->learnMoreButton()->ScreenCenter());
  RunSeconds(0.1);
  input->Tap(Vector2(540, 960));  // the backdrop
  RunSeconds(0.1);
  EXPECT_EQ(Count("rewarded.clicked"), 1);
  EXPECT_EQ(gameClicks, 0);
  EXPECT_NE(net->screen(), nullptr);
}

TEST_F(TestAds, DisplayFailuresComeFromTheSettingsOrTheScriptAndUseTheAdUp) {
  struct Case {
    const char* name;
    double failRate;
    bool scripted;
    MediationErrorCode expected;
  };
  const Case cases[] = {
      {"always failing network", 1.0, false, MediationErrorCode::AdDisplayFailed},
      {"scripted failure", 0.0, true, MediationErrorCode::NetworkError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Settings::Set("adNetwork.loadDelaySeconds", 0.0);
    Settings::Set("adNetwork.displayFailRate", c.failRate);
    MakeInitializedWorld();
    if (c.scripted) net->ScriptDisplayFailure(Format::Rewarded, MediationErrorCode::NetworkError);
    MediationSdk::LoadRewardedAd(kRewarded);
    Frame();
    MediationSdk::ShowRewardedAd(kRewarded);
    EXPECT_EQ(net->screen(), nullptr);
    EXPECT_FALSE(world->isPaused());
    Frame();
    EXPECT_EQ(Names(), (std::vector<std::string>{"rewarded.loaded", "rewarded.displayFailed"}));
    EXPECT_EQ(lastError, c.expected);
    EXPECT_FALSE(MediationSdk::IsRewardedAdReady(kRewarded));
    MediationSdk::LoadRewardedAd(kRewarded);  // a failed show leaves the unit free to load again
    Frame();
    EXPECT_TRUE(MediationSdk::IsRewardedAdReady(kRewarded));
  }
}

TEST_F(TestAds, ShowingWithoutAnAdOrOverAnotherAdFailsToDisplay) {
  Settings::Set("adNetwork.loadDelaySeconds", 0.0);
  MakeInitializedWorld();
  MediationSdk::ShowInterstitial(kInter);
  Frame();
  EXPECT_EQ(Names(), std::vector<std::string>{"inter.displayFailed"});
  EXPECT_EQ(lastError, MediationErrorCode::FullscreenAdNotReady);
  MediationSdk::LoadInterstitial(kInter);
  MediationSdk::LoadRewardedAd(kRewarded);
  Frame();
  MediationSdk::ShowRewardedAd(kRewarded);
  MediationSdk::ShowInterstitial(kInter);
  Frame();
  EXPECT_EQ(lastError, MediationErrorCode::FullscreenAdAlreadyShowing);
  EXPECT_EQ(net->screen()->kind(), TestAdScreen::Kind::Rewarded);
  EXPECT_TRUE(MediationSdk::IsInterstitialReady(kInter));  // still there for later
}

TEST_F(TestAds, TheAdScreenSurvivesASceneLoadRequestedInTheFrameItOpened) {
  Settings::Set("adNetwork.loadDelaySeconds", 0.0);
  MakeWorld();
  world->SetBuildList({{"Menu", [] {}}, {"1", [] {}}});
  world->LoadSceneNow(0);
  MediationSdk::InitializeSdk();
  Frame();
  MediationSdk::LoadInterstitial(kInter);
  Frame();
  // The retry button reloads the level and then asks for an interstitial in the same frame.
  struct Retry : Behaviour {
    void Update() override {
      if (done) return;
      done = true;
      SceneManager::LoadScene(1);
      MediationSdk::ShowInterstitial(kInter);
    }
    bool done = false;
  };
  GameObject::Create("retry")->AddComponent<Retry>();
  Frame();
  Frame();
  ASSERT_NE(net->screen(), nullptr);
  EXPECT_NE(net->screen()->canvas(), nullptr);
  EXPECT_EQ(world->activeSceneName(), "1");
}

using TestBanners = AdNetworkFixture;

TEST_F(TestBanners, TheBannerIsAHiddenStripAtTheBottomCentreUntilShown) {
  MakeInitializedWorld();
  MediationSdk::CreateBanner("banner-unit", BannerPosition::BottomCenter);
  MediationSdk::SetBannerBackgroundColor("banner-unit", Color(0, 0, 0, 1));
  TestBanner* banner = net->banner("banner-unit");
  ASSERT_NE(banner, nullptr);
  EXPECT_FALSE(banner->visible());
  MediationSdk::ShowBanner("banner-unit");
  Frame();
  EXPECT_TRUE(banner->visible());
  EXPECT_EQ(banner->strip()->color(), Color(0, 0, 0, 1));
  Rect r = banner->strip()->rectTransform()->GetScreenRect();
  EXPECT_NEAR(r.yMin(), 0, 0.5);
  EXPECT_NEAR(r.center().x, Screen::width() / 2.0f, 0.5);
  EXPECT_NEAR(r.height, 150, 0.5);
  EXPECT_TRUE(banner->canvas()->gameObject()->dontDestroyOnLoad());
  MediationSdk::HideBanner("banner-unit");
  EXPECT_FALSE(banner->visible());
  LogCapture log;
  MediationSdk::ShowBanner("other-unit");
  EXPECT_TRUE(log.Contains("no banner was created for other-unit"));
}

}  // namespace
