// A boss fight lost, revived by the rewarded video and fought again where the hero fell: a tapping
// hero then beats the boss and the completed panel opens; a hero that does not fight back falls
// again and the failed panel offers only retry.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/core/InGame.h"
#include "game/finale/Boss.h"
#include "game/finale/BossFight.h"
#include "game/ui/LevelFailed.h"
#include "tests/game/ui/ScreensScene.h"

namespace {

using namespace screens_test;
using engine::Time;
using PAS = PlayerManager::PlayerAnimationState;
using PCS = PlayerManager::PlayerControllerState;

class BossRevive : public ScreensScene {
 protected:
  void SetUp() override {
    ScreensScene::SetUp();
    UseLevels(2, [](LevelData& level) {
      level.track.length = 200;
      level.track.segments = {{SegmentKind::Flat, 0, 200, 0, 0, -1}};
      level.finale->kind = FinaleKind::Boss;
      level.finale->z = 150;
    });
  }

  Boss* TheBoss() const { return Boss::instance.get(); }
  BossFight* Fight() const { return BossFight::instance.get(); }
  void Tap() { input->Tap(540, 700); }

  // Loses the first fight by standing still after two blows, then watches the revive video.
  void LoseAndRevive() {
    StartFromMenu();
    TapToStart();
    ASSERT_TRUE(RunUntil([&] { return Fight()->arrived(); }, 900));
    heroZ = Hero()->transform()->position().z;
    for (int blow = 0; blow < 2; ++blow) {
      Tap();
      ASSERT_TRUE(RunUntil([&] { return Fight()->blowsLanded() == blow + 1; }, 120));
    }
    bossHealth = TheBoss()->myHealth;
    ASSERT_TRUE(RunUntil([&] { return Hero()->myPAS == PAS::Dead; }, 40 * 60));
    Frames(2);
    ASSERT_TRUE(Shown(Ui()->levelfailObj));
    ASSERT_TRUE(Shown(Ui()->revivePanel));
    EXPECT_EQ(TheBoss()->currentAnimationState, Boss::AnimationState::Win);
    EXPECT_LE(Hero()->myHealth, 0);
    Seconds(1);
    Press("ReviveButton");
    WatchVideoToTheEnd();
    ASSERT_FALSE(Shown(Ui()->levelfailObj));
  }

  float heroZ = 0, bossHealth = 0;
};

TEST_F(BossRevive, TheFightStartsAgainWhereTheHeroFellAndCanBeWon) {
  LoseAndRevive();
  // The fight is on again at once: the hero squares up where it fell, at the full health of its
  // size, and the boss keeps the blows it took.
  ASSERT_TRUE(RunUntil([&] { return Fight()->fighting(); }, 5));
  EXPECT_TRUE(log.Contains("Boss fight again"));
  EXPECT_EQ(Hero()->myPCS, PCS::None);
  EXPECT_EQ(Hero()->myPAS, PAS::ToAttack);
  EXPECT_NEAR(Hero()->transform()->position().z, heroZ, 0.01f);
  EXPECT_FLOAT_EQ(Hero()->myHealth, Hero()->totalGainedHealth);
  EXPECT_GT(Hero()->myHealth, 0);
  EXPECT_FLOAT_EQ(TheBoss()->myHealth, bossHealth);
  EXPECT_EQ(TheBoss()->currentAnimationState, Boss::AnimationState::Idle);
  EXPECT_TRUE(Shown(InGame::instance->fightingPanel));

  // A steady tapper wins: the boss falls and the completed panel opens.
  for (int frame = 0; frame < 30 * 60 && TheBoss()->myHealth > 0; ++frame) {
    if (frame % 12 == 0) Tap();
    world.Frame(kFrame);
  }
  ASSERT_LE(TheBoss()->myHealth, 0) << "the revived hero could not finish the boss";
  EXPECT_NE(Hero()->myPAS, PAS::Dead);
  ASSERT_TRUE(RunUntil([&] { return Shown(Ui()->levelcompleteObj); }, 5 * 60));
  EXPECT_FALSE(Shown(Ui()->levelfailObj));
}

TEST_F(BossRevive, ARevivedHeroThatDoesNotFightBackFallsAgainAndIsOfferedOnlyRetry) {
  LoseAndRevive();
  const float revivedAt = Time::time;
  // The boss's rhythm starts over: a left punch 2 s after the fight is taken up.
  Boss::AnimationState first = TheBoss()->currentAnimationState;
  ASSERT_TRUE(RunUntil([&] { return (first = TheBoss()->currentAnimationState) != Boss::AnimationState::Idle; }, 5 * 60));
  EXPECT_EQ(first, Boss::AnimationState::Attack_Left);
  EXPECT_NEAR(Time::time - revivedAt, 2.0f, 0.1f);
  ASSERT_TRUE(RunUntil([&] { return Hero()->myPAS == PAS::Dead; }, 40 * 60));
  Frames(2);
  EXPECT_TRUE(Shown(Ui()->levelfailObj));
  EXPECT_FALSE(Shown(Ui()->revivePanel));
  EXPECT_TRUE(Shown(Ui()->retryPanel));
  EXPECT_FALSE(Fight()->fighting());
  // Retry from there plays the level again.
  Press("RetryButton2");
  ASSERT_TRUE(RunUntil([&] { return Ads().screen() == nullptr; }, 300));
  Frames(10);
  EXPECT_EQ(world.activeSceneName(), "1");
  EXPECT_FALSE(Ui()->isRevived);
}

}  // namespace
