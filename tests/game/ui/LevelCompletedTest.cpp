// A won level: the completed panel 1.5 s after the win, the reward banked and the counters advanced,
// the new-hammer progress, the bonus video and the way on to the next level.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/analytics/FirebaseManager.h"
#include "game/core/InGame.h"
#include "game/level/Enemy.h"
#include "game/player/PlayerController.h"
#include "game/ui/HammerSkin.h"
#include "game/ui/LevelCompleted.h"
#include "game/ui/PanelNewHammer.h"
#include "sdk/analytics/AnalyticsJournal.h"
#include "tests/game/ui/ScreensScene.h"

using namespace engine;
using namespace screens_test;

namespace {

bool Has(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// The journal's records of `sdk` named `event`.
std::vector<nlohmann::json> Records(const std::string& sdk, const std::string& event) {
  std::vector<nlohmann::json> out;
  for (const nlohmann::json& r : sdk::AnalyticsJournal::ReadAll())
    if (r.value("sdk", "") == sdk && r.value("event", "") == event) out.push_back(r);
  return out;
}

class LevelCompletedTest : public ScreensScene {
 protected:
  // Three diamonds straight ahead, and a partner off to the side that carries the equipped hammer.
  void SetUp() override {
    ScreensScene::SetUp();
    UseLevels(3, [](LevelData& l) {
      for (float z : {20.0f, 24.0f, 28.0f}) l.diamonds.push_back(DiamondData{{0, 0, z}});
      l.partners.push_back(PartnerData{{6, 0, 60}, HammerColor::YELLOW});
    });
  }

  // Runs the first second of the level, which picks up the three diamonds.
  void CollectThreeDiamonds() {
    TapToStart();
    ASSERT_TRUE(RunUntil([&] { return Master()->diamondsCount == 3; }, 120));
  }

  // The won run, as the strength tester reports it to the run controller.
  void Win() { InGame::instance->ReachEndGame(); }

  void WinAndOpenPanel() {
    Win();
    ASSERT_TRUE(RunUntil([&] { return Shown(Ui()->levelcompleteObj); }, 100));
  }

  LevelCompleted* Panel() const { return LevelCompleted::instance.get(); }
};

TEST_F(LevelCompletedTest, FirstWinOpensThePanelBanksTenTimesTheDiamondsAndNextLoadsLevelTwo) {
  StartFromMenu();
  ASSERT_EQ(world.activeSceneName(), "1");
  CollectThreeDiamonds();
  Win();
  Seconds(1.45);
  EXPECT_FALSE(Shown(Ui()->levelcompleteObj));
  EXPECT_EQ(PlayerPrefs::GetInt("TotalDiamonds", 0), 0);
  Seconds(0.1);
  ASSERT_TRUE(Shown(Ui()->levelcompleteObj));
  EXPECT_FALSE(Shown(Ui()->ingameObj));
  EXPECT_FALSE(Shown(Ui()->levelfailObj));

  EXPECT_EQ(Panel()->m_TextOrigin->text, "+30");
  EXPECT_EQ(PlayerPrefs::GetInt("TotalDiamonds", 0), 30);
  EXPECT_EQ(Ui()->totalDiamondsTxt->text, "30");
  EXPECT_EQ(Master()->totalDiamonds, 30);
  EXPECT_EQ(PlayerPrefs::GetInt("LevelNumber", 1), 2);
  EXPECT_EQ(PlayerPrefs::GetInt("LevelNumberEndless", 1), 2);
  EXPECT_EQ(PlayerPrefs::GetString("SavedScene", "1"), "2");

  // A first candidate hammer and a third of the way to it, filled at half the bar per second.
  const int candidate = PlayerPrefs::GetInt("cnh", -1);
  EXPECT_GE(candidate, 1);
  EXPECT_LE(candidate, 7);
  EXPECT_EQ(PlayerPrefs::GetInt("nh", 0), 33);
  EXPECT_TRUE(Shown(Panel()->m_HammerGroup));
  EXPECT_EQ(Panel()->m_ImageNewHammer->sprite->name, "hammer-0" + std::to_string(candidate));
  Seconds(0.3);
  EXPECT_TRUE(Panel()->isFillingUnlock());
  EXPECT_GT(Panel()->m_ImageNewHammer->fillAmount(), 0.1f);
  EXPECT_LT(Panel()->m_ImageNewHammer->fillAmount(), 0.2f);
  Seconds(0.5);
  EXPECT_FALSE(Panel()->isFillingUnlock());
  EXPECT_FLOAT_EQ(Panel()->m_ImageNewHammer->fillAmount(), 0.33f);
  EXPECT_EQ(Panel()->m_TextNewHammerProgress->text, "33%");

  // A video is ready: the bonus offer, then the small next button 2 s later.
  EXPECT_NEAR(Panel()->x3RewardButton->transform()->localScale().x, 1.05f, 0.06f);
  EXPECT_FALSE(Shown("NextButtonNoAds"));
  Seconds(1.6);
  ASSERT_TRUE(Shown("NextButton"));
  Press("NextButton");
  ASSERT_TRUE(RunToScene("2"));
  EXPECT_TRUE(Saved()->enableShowRate);
  EXPECT_FALSE(Shown(Ui()->levelcompleteObj));
  EXPECT_TRUE(Shown(Ui()->ingameObj));
  EXPECT_EQ(Ui()->totalDiamondsTxt->text, "30");
}

TEST_F(LevelCompletedTest, TheStrengthTesterFinaleOpensThePanelOneAndAHalfSecondsAfterTheWin) {
  StartFromMenu();
  CollectThreeDiamonds();
  ASSERT_TRUE(RunUntil(
      [] { return PlayerController::instance && PlayerController::instance->readyToSmash(); }, 1500));
  input->Tap(540, 700);  // the smash
  // Game time: the interstitial before the end stops the game's clocks while it covers the game.
  float wonAt = -1;
  ASSERT_TRUE(RunUntil(
      [&] {
        if (wonAt < 0 && Hero()->myPAS == PlayerManager::PlayerAnimationState::Win) wonAt = Time::time;
        return Shown(Ui()->levelcompleteObj);
      },
      30 * 60));
  ASSERT_GT(wonAt, 0);
  EXPECT_NEAR(Time::time - wonAt, 1.5f, 0.05f);
  Frames(1);  // the panel's first frame
  EXPECT_EQ(Panel()->m_TextOrigin->text, "+30");
  EXPECT_EQ(PlayerPrefs::GetInt("TotalDiamonds", 0), 30);
  EXPECT_EQ(PlayerPrefs::GetString("SavedScene", ""), "2");
}

TEST_F(LevelCompletedTest, TheWinAndTheNextPressAreReportedWithTheLevelJustWon) {
  PlayerPrefs::SetInt("LevelNumber", 2);
  PlayerPrefs::SetInt("LevelNumberEndless", 2);
  StartFromMenu();
  // The analytics SDK reports once its start-up check, on a worker thread, is through.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!(FirebaseManager::Instance() && FirebaseManager::Instance()->IsLoaded) &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    Frames(1);
  }
  ASSERT_TRUE(FirebaseManager::Instance() && FirebaseManager::Instance()->IsLoaded);
  WinAndOpenPanel();
  std::vector<nlohmann::json> wins = Records("analytics", "log_win_level");
  ASSERT_EQ(wins.size(), 1u);
  const nlohmann::json& level = wins[0]["params"]["level"];
  EXPECT_TRUE(level == 2 || level == "2") << level;  // the level just won, before the counters move
  EXPECT_EQ(Records("analytics", "log_win_level_2").size(), 1u);
  ASSERT_TRUE(RunUntil([&] { return Shown("NextButton"); }, 300));
  Press("NextButton");
  EXPECT_EQ(Records("analytics", "PressNextButton").size(), 1u);
  EXPECT_EQ(Records("attribution", "af_inters_ad_eligible").size(), 1u);
}

TEST_F(LevelCompletedTest, BonusVideoWatchedToTheEndAddsTwoThousandAndLoadsTheNextLevel) {
  PlayerPrefs::SetInt("TotalDiamonds", 470);
  StartFromMenu();
  CollectThreeDiamonds();
  WinAndOpenPanel();
  EXPECT_EQ(PlayerPrefs::GetInt("TotalDiamonds", 0), 500);
  Seconds(1.0);
  Press("BonusButton");
  EXPECT_TRUE(Saved()->enableShowRate);
  WatchVideoToTheEnd();
  // 1 s after the reward's callback the total grows and the next level loads.
  EXPECT_EQ(PlayerPrefs::GetInt("TotalDiamonds", 0), 500);
  EXPECT_FALSE(Shown("NextButton"));
  EXPECT_FALSE(Panel()->x3RewardButton->interactable);
  ASSERT_TRUE(RunToScene("2", 90));
  EXPECT_EQ(PlayerPrefs::GetInt("TotalDiamonds", 0), 2500);
}

TEST_F(LevelCompletedTest, WithoutAReadyVideoOnlyTheNoAdsNextButtonLeadsOn) {
  Settings::Set("adNetwork.fillRate", 0.0);
  StartFromMenu();
  CollectThreeDiamonds();
  WinAndOpenPanel();
  Seconds(1.0);
  EXPECT_FALSE(Shown("BonusButton"));
  EXPECT_FALSE(Shown("NextButton"));
  ASSERT_TRUE(Shown("NextButtonNoAds"));
  EXPECT_NEAR(Panel()->nextButtonNoAds->transform()->localScale().x, 1.0f, 0.01f);
  Press("NextButtonNoAds");
  EXPECT_TRUE(RunToScene("2"));
}

TEST_F(LevelCompletedTest, ThirdAwardUnlocksTheHammerAndItsClaimVideoEquipsItEverywhere) {
  PlayerPrefs::SetInt("nh", 66);
  PlayerPrefs::SetInt("cnh", 4);
  StartFromMenu();
  CollectThreeDiamonds();
  WinAndOpenPanel();
  // Unlocked at once; the bonus button waits for the full bar.
  EXPECT_TRUE(Has(Saved()->m_UnlockedHammers, 4));
  EXPECT_EQ(PlayerPrefs::GetInt("nh", 0), 100);
  EXPECT_FALSE(Shown("BonusButton"));
  ASSERT_TRUE(RunUntil([&] { return !Panel()->isFillingUnlock(); }, 60));
  EXPECT_FLOAT_EQ(Panel()->m_ImageNewHammer->fillAmount(), 1.0f);
  EXPECT_EQ(Panel()->m_TextNewHammerProgress->text, "100%");
  EXPECT_EQ(PlayerPrefs::GetInt("nh", -1), 0);
  Frames(2);
  EXPECT_TRUE(Panel()->m_AnimatorNewHammer->GetCurrentAnimatorStateInfo().IsName("Appear"));

  PanelNewHammer* claim = Panel()->m_PanelNewHammer.get();
  ASSERT_NE(claim, nullptr);
  Seconds(0.9);
  EXPECT_FALSE(claim->gameObject()->activeSelf());
  Seconds(0.15);
  ASSERT_TRUE(claim->gameObject()->activeSelf());  // 1 s after the full bar
  EXPECT_EQ(claim->newHammerID(), 4);
  EXPECT_EQ(claim->m_ImageNewHammer->sprite->name, "hammer-04");
  EXPECT_FALSE(Shown("SkipButton"));
  Seconds(1.0);
  EXPECT_TRUE(Shown(Panel()->x3RewardButton->gameObject()));  // 2 s after the full bar
  EXPECT_FALSE(Shown("SkipButton"));
  Seconds(1.2);
  EXPECT_TRUE(Shown("SkipButton"));  // 2 s after the claim panel

  Press("ClaimButton");
  WatchVideoToTheEnd();
  EXPECT_FALSE(claim->gameObject()->activeSelf());
  EXPECT_TRUE(Has(Saved()->m_OwnedHammers, 4));
  EXPECT_EQ(PlayerPrefs::GetInt("EquippedHammer", 0), 4);
  EXPECT_EQ(PlayerPrefs::GetInt("cnh", 0), -1);
  EXPECT_EQ(Hero()->HammerBack->equippedIndex(), 4);
  Hero()->ShowRealHammer();  // the hand hammer, hidden until the finale, takes it when it shows
  Frames(1);
  EXPECT_EQ(Hero()->HammerHand->equippedIndex(), 4);
  std::vector<Enemy*> partners = FindObjectsOfType<Enemy>();
  ASSERT_FALSE(partners.empty());
  for (Enemy* partner : partners) {
    ASSERT_EQ(partner->m_Hammers.size(), 8u);
    for (int id = 0; id < 8; ++id) {
      const GameObject* model = partner->m_Hammers[static_cast<size_t>(id)].get();  // null: never built
      EXPECT_EQ(model && model->activeSelf(), id == 4);
    }
  }
}

TEST_F(LevelCompletedTest, SkippingTheClaimKeepsTheHammerUnlockedButNotOwned) {
  PlayerPrefs::SetInt("nh", 66);
  PlayerPrefs::SetInt("cnh", 2);
  StartFromMenu();
  WinAndOpenPanel();
  ASSERT_TRUE(RunUntil([&] { return Shown("SkipButton"); }, 300));
  Press("SkipButton");
  EXPECT_FALSE(Panel()->m_PanelNewHammer->gameObject()->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt("cnh", 0), -1);
  EXPECT_TRUE(Has(Saved()->m_UnlockedHammers, 2));
  EXPECT_FALSE(Has(Saved()->m_OwnedHammers, 2));
  EXPECT_EQ(PlayerPrefs::GetInt("EquippedHammer", 0), 0);
}

TEST_F(LevelCompletedTest, ProgressLeftAtOrAbove100ByAnUnfinishedFillStartsAgain) {
  struct Case {
    int progress;   // "nh" before the win
    int candidate;  // "cnh" before the win
  };
  for (const Case& c : {Case{100, 5}, Case{133, 5}, Case{100, -1}}) {
    SCOPED_TRACE(std::to_string(c.progress) + " with candidate " + std::to_string(c.candidate));
    World fresh;
    ScriptedInput::Install();
    PlayerPrefs::Use(nullptr);
    PlayerPrefs::SetInt("nh", c.progress);
    PlayerPrefs::SetInt("cnh", c.candidate);
    fresh.SetBuildList(BuildListOf(2));
    fresh.LoadSceneNow(1);
    for (int i = 0; i < 10; ++i) fresh.Frame(kFrame);
    log.Clear();
    Ui()->LevelCompleted();
    EXPECT_EQ(PlayerPrefs::GetInt("nh", 0), 33);
    const int now = PlayerPrefs::GetInt("cnh", -1);
    EXPECT_GE(now, 1);
    EXPECT_FALSE(Has(Saved()->m_UnlockedHammers, now));
    if (c.candidate > 0) {
      EXPECT_TRUE(Has(Saved()->m_UnlockedHammers, c.candidate));  // it keeps its unlock
      EXPECT_NE(now, c.candidate);
    }
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "starts again"));
  }
}

TEST_F(LevelCompletedTest, WithEveryHammerUnlockedTheProgressIsHiddenAndKept) {
  PlayerPrefs::SetString("uh", "0,1,2,3,4,5,6,7");
  PlayerPrefs::SetInt("nh", 33);
  world.SetBuildList(BuildListOf(2));
  world.LoadSceneNow(1);
  Frames(10);
  Ui()->LevelCompleted();
  Frames(60);
  EXPECT_FALSE(Shown(LevelCompleted::instance->m_HammerGroup));
  EXPECT_EQ(PlayerPrefs::GetInt("nh", 0), 33);
  EXPECT_EQ(PlayerPrefs::GetInt("cnh", -1), -1);
}

TEST_F(LevelCompletedTest, TheWonSceneDecidesTheSavedSceneAndTheRewardTheDiamonds) {
  struct Case {
    int scene;
    int diamonds;     // collected in the run
    int levelNumber;  // stored before the win
  };
  for (const Case& c : {Case{1, 0, 1}, Case{2, 12, 2}, Case{12, 3, 12}}) {
    SCOPED_TRACE(c.scene);
    World fresh;
    ScriptedInput::Install();
    PlayerPrefs::Use(nullptr);
    PlayerPrefs::SetInt("TotalDiamonds", 100);
    PlayerPrefs::SetInt("LevelNumber", c.levelNumber);
    fresh.SetBuildList(BuildListOf(12));
    fresh.LoadSceneNow(c.scene);
    for (int i = 0; i < 10; ++i) fresh.Frame(kFrame);
    Master()->diamondsCount = c.diamonds;
    Ui()->LevelCompleted();
    fresh.Frame(kFrame);
    EXPECT_EQ(LevelCompleted::instance->m_TextOrigin->text, "+" + std::to_string(c.diamonds * 10));
    EXPECT_EQ(PlayerPrefs::GetInt("TotalDiamonds", 0), 100 + c.diamonds * 10);
    EXPECT_EQ(PlayerPrefs::GetInt("LevelNumber", 0), c.levelNumber + 1);
    EXPECT_EQ(PlayerPrefs::GetString("SavedScene", ""), std::to_string(c.scene + 1));
  }
}

}  // namespace
