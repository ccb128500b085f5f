// The autopilot's other goals, played on levels as shipped through the real input path: told to
// lose it ends the run and declines the revive; told to be revived it lets level 5's boss win the
// fight, watches the revive video and wins the fight taken up again; told to shop it opens the shop
// and never starts.
#include <gtest/gtest.h>

#include "app/autopilot/Autopilot.h"
#include "engine/core/Objects.h"
#include "engine/render/RenderSettings.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/LogCapture.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/finale/Boss.h"
#include "game/finale/BossFight.h"
#include "game/scenes/LevelScenes.h"
#include "game/player/PlayerManager.h"
#include "game/core/InGame.h"
#include "game/ui/HammerShop.h"
#include "game/ui/LevelFailed.h"
#include "game/ui/UIManager.h"

using namespace engine;

namespace {

class AutopilotGoal : public ::testing::Test {
 protected:
  void SetUp() override {
    PlayerPrefs::Use(nullptr);
    RenderSettings::Reset();
  }

  void Start(int shownLevel) {
    PlayerPrefs::SetInt("LevelNumberEndless", shownLevel);
    // The game as shipped: the menu makes the screens and the services and goes on to level 1.
    world.SetBuildList(LevelScenes::BuildList());
    world.LoadSceneNow(0);
    world.Frame(1.0 / 60.0);
  }

  // Plays until `done` holds or `seconds` of game time have passed; true if it held.
  template <typename Done>
  bool PlayUntil(Autopilot& pilot, Done done, int seconds = 60) {
    for (int frame = 0; frame < seconds * 60; ++frame) {
      pilot.BeforeFrame();
      world.Frame(1.0 / 60.0);
      if (done()) return true;
    }
    return false;
  }

  LogCapture log;
  World world;
  ScriptedInput& input = ScriptedInput::Install();
};

bool Shown(const Ref<GameObject>& go) { return go && go->activeInHierarchy(); }

}  // namespace

TEST_F(AutopilotGoal, PlayingToLoseEndsTheRunAndTakesNoThanksOverTheRevive) {
  Start(1);
  Autopilot pilot(input, Skill::Perfect, 1, Goal::Lose);
  ASSERT_TRUE(PlayUntil(pilot, [] { return UIManager::instance && Shown(UIManager::instance->levelfailObj); }))
      << "the run was never lost";
  const void* firstHero = PlayerManager::instance.get();
  EXPECT_TRUE(Shown(LevelFailed::instance->panelRevive));  // the revive was on offer
  // The pilot declines it: the level starts again rather than the run going on.
  ASSERT_TRUE(PlayUntil(pilot, [&] { return PlayerManager::instance.get() != firstHero; }))
      << "the failed level was never retried";
  EXPECT_FALSE(PlayerManager::instance->startGame);
  EXPECT_TRUE(log.Contains("Show Inter Retry"));
  EXPECT_FALSE(log.Contains("Rewarded ad displayed"));
}

TEST_F(AutopilotGoal, PlayingToBeRevivedLosesTheBossFightWatchesTheVideoAndWinsItAfter) {
  Start(5);
  world.LoadScene("5");  // as the screenshot mode does: a player who reached the first boss
  world.Frame(1.0 / 60.0);
  ASSERT_EQ(world.activeSceneName(), "5");
  Autopilot pilot(input, Skill::Perfect, 1, Goal::Revive);
  ASSERT_TRUE(PlayUntil(pilot, [] { return BossFight::instance && BossFight::instance->fighting(); }))
      << "the boss was never reached";
  const void* hero = PlayerManager::instance.get();
  const float bossHealth = Boss::instance->myHealth;

  // It stands through the first fight without a blow; the boss wins it and the revive is offered.
  ASSERT_TRUE(PlayUntil(
      pilot, [] { return Shown(UIManager::instance->levelfailObj) && BossFight::instance->heroIsDown(); }, 120))
      << "the boss never won the first fight";
  EXPECT_EQ(BossFight::instance->blowsLanded(), 0);
  EXPECT_FLOAT_EQ(Boss::instance->myHealth, bossHealth);
  EXPECT_TRUE(Shown(LevelFailed::instance->panelRevive));

  // It takes the video, and the fight is taken up again in the same run.
  ASSERT_TRUE(PlayUntil(pilot, [] { return BossFight::instance->fighting(); }, 30)) << "the fight never resumed";
  EXPECT_EQ(PlayerManager::instance.get(), hero);
  EXPECT_TRUE(log.Contains("Rewarded ad displayed"));
  EXPECT_TRUE(log.Contains("Boss fight again"));
  EXPECT_FALSE(Shown(UIManager::instance->levelfailObj));
  EXPECT_TRUE(Shown(InGame::instance->fightingPanel));

  // Now it drums: the boss falls and the completed panel opens.
  ASSERT_TRUE(PlayUntil(pilot, [] { return Shown(UIManager::instance->levelcompleteObj); }))
      << "the fight taken up again was never won";
  EXPECT_GT(BossFight::instance->blowsLanded(), 0);
  EXPECT_LE(Boss::instance->myHealth, 0);
  EXPECT_EQ(PlayerManager::instance.get(), hero);
}

TEST_F(AutopilotGoal, PlayingToShopOpensTheShopAndNeverStarts) {
  Start(3);  // the shop button shows from the third level on
  Autopilot pilot(input, Skill::Perfect, 1, Goal::Shop);
  ASSERT_TRUE(PlayUntil(pilot, [] { return FindObjectOfType<HammerShop>() != nullptr; })) << "the shop never opened";
  GameObject* shop = FindObjectOfType<HammerShop>()->gameObject();
  for (int frame = 0; frame < 600; ++frame) {
    pilot.BeforeFrame();
    world.Frame(1.0 / 60.0);
  }
  EXPECT_TRUE(shop->activeInHierarchy());
  EXPECT_FALSE(PlayerManager::instance->startGame);
}
