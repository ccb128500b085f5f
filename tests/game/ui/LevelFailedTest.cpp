// A lost run: the failed panel, one revive per level by rewarded video with 1 s of invulnerability,
// then retry only; retry reloads the level and asks for an interstitial.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/ui/LevelFailed.h"
#include "tests/game/ui/ScreensScene.h"

using namespace engine;
using namespace screens_test;

namespace {

using PAS = PlayerManager::PlayerAnimationState;
using PCS = PlayerManager::PlayerControllerState;

// A closed gate across the whole track at `z`: the hero cannot pass it unharmed.
void Gate(LevelData& level, float z) {
  ButtonGateData gate;
  gate.z = z;
  gate.buttonX = 6;  // its button lies off the hero's way
  gate.buttonZ = z - 10;
  level.buttonGates.push_back(gate);
}

class LevelFailedTest : public ScreensScene {
 protected:
  void SetUp() override {
    ScreensScene::SetUp();
    UseLevels(3, [](LevelData& l) {
      Gate(l, 40);   // the first loss
      Gate(l, 52);   // met within the revive's second
      Gate(l, 150);  // met long after it
    });
  }

  void RunUntilDead() {
    ASSERT_TRUE(RunUntil([&] { return Hero()->myPAS == PAS::Dead; }, 600));
    Frames(1);
  }

  size_t FailSounds() {
    const auto& plays = world.Get<AudioSystem>().plays();
    return static_cast<size_t>(std::count_if(plays.begin(), plays.end(),
                                             [](const AudioPlay& p) { return p.clipName == "levelFail"; }));
  }

  LevelFailed* Panel() const { return LevelFailed::instance.get(); }
};

TEST_F(LevelFailedTest, ReviveOnceThenASecondLossOffersOnlyRetry) {
  StartFromMenu();
  TapToStart();
  RunUntilDead();
  EXPECT_LT(Hero()->transform()->position().z, 41.0f);
  ASSERT_TRUE(Shown(Ui()->levelfailObj));
  EXPECT_FALSE(Shown(Ui()->ingameObj));
  EXPECT_TRUE(Ui()->isRevived);
  Frames(1);
  EXPECT_TRUE(Shown(Ui()->revivePanel));  // a video is ready
  EXPECT_FALSE(Shown(Ui()->retryPanel));
  EXPECT_EQ(FailSounds(), 1u);

  // The revive button grows in and pulses; the retry button follows about 2.3 s after.
  Seconds(0.9);
  EXPECT_GE(Panel()->revive->transform()->localScale().x, 0.99f);
  EXPECT_FALSE(Shown("RetryButton"));
  Seconds(1.5);
  EXPECT_TRUE(Shown("RetryButton"));

  Press("ReviveButton");
  WatchVideoToTheEnd();
  EXPECT_TRUE(log.Contains("Show Reward Revive"));
  EXPECT_TRUE(Shown(Ui()->ingameObj));
  EXPECT_FALSE(Shown(Ui()->levelfailObj));
  EXPECT_EQ(Hero()->myPCS, PCS::Movement);
  EXPECT_EQ(Hero()->myPAS, PAS::Running);
  EXPECT_GT(Hero()->invulnerableSeconds(), 0.8f);
  EXPECT_LE(Hero()->invulnerableSeconds(), 1.0f);

  // Through the next gate unharmed, and out at the one after the invulnerable second.
  ASSERT_TRUE(RunUntil([&] { return Hero()->transform()->position().z > 60; }, 60));
  EXPECT_NE(Hero()->myPAS, PAS::Dead);
  RunUntilDead();
  EXPECT_GT(Hero()->transform()->position().z, 140.0f);
  ASSERT_TRUE(Shown(Ui()->levelfailObj));
  EXPECT_FALSE(Shown(Ui()->revivePanel));
  EXPECT_TRUE(Shown(Ui()->retryPanel));
  EXPECT_EQ(FailSounds(), 1u);  // the panel was made once
}

TEST_F(LevelFailedTest, RetryReloadsTheSameLevelAndAsksForAnInterstitial) {
  PlayerPrefs::SetInt("LevelNumberEndless", 2);
  PlayerPrefs::SetInt("LevelNumber", 2);
  StartFromMenu();
  ASSERT_EQ(world.activeSceneName(), "2");
  Saved()->enableShowRate = true;
  TapToStart();
  RunUntilDead();
  Seconds(2.5);
  const int interstitials = Ads().ShowCount(sdk::AdNetwork::Format::Interstitial);
  Press("RetryButton");
  EXPECT_TRUE(log.Contains("Show Inter Retry"));
  EXPECT_EQ(Ads().ShowCount(sdk::AdNetwork::Format::Interstitial), interstitials + 1);
  EXPECT_FALSE(Saved()->enableShowRate);
  ASSERT_TRUE(RunUntil([&] { return Ads().screen() == nullptr; }, 300));  // the interstitial closes
  Frames(10);
  EXPECT_EQ(world.activeSceneName(), "2");
  EXPECT_FALSE(Ui()->isRevived);  // a new offer with the new try
  EXPECT_TRUE(Shown(Ui()->ingameObj));
  EXPECT_FALSE(Shown(Ui()->levelfailObj));
  EXPECT_EQ(PlayerPrefs::GetInt("LevelNumber", 0), 2);
  EXPECT_EQ(PlayerPrefs::GetInt("LevelNumberEndless", 0), 2);
}

TEST_F(LevelFailedTest, WithoutAReadyVideoTheFirstLossOffersOnlyRetry) {
  Settings::Set("adNetwork.fillRate", 0.0);
  StartFromMenu();
  TapToStart();
  RunUntilDead();
  Frames(2);
  EXPECT_FALSE(Shown(Ui()->revivePanel));
  ASSERT_TRUE(Shown(Ui()->retryPanel));
  Press("RetryButton2");
  EXPECT_TRUE(RunUntil([&] { return Hero() && Hero()->myPAS == PAS::Idle && !Ui()->isRevived; }, 30));
}

TEST_F(LevelFailedTest, AReviveVideoClosedEarlyChangesNothing) {
  StartFromMenu();
  TapToStart();
  RunUntilDead();
  Seconds(1.0);
  Press("ReviveButton");
  ASSERT_NE(Ads().screen(), nullptr);
  Frames(10);  // a moment of the video, well before its end
  // The close button's own click: scripted taps do not reach the UI while the ad pauses the world.
  Ads().screen()->closeButton()->onClick.Invoke();
  ASSERT_TRUE(RunUntil([&] { return Ads().screen() == nullptr; }, 30));
  Frames(5);
  EXPECT_TRUE(Shown(Ui()->levelfailObj));
  EXPECT_EQ(Hero()->myPAS, PAS::Dead);
  EXPECT_LE(Hero()->invulnerableSeconds(), 0.0f);
}

}  // namespace
