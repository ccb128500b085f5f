// The autopilot's other goals, played on level 1 as shipped through the real input path: told to
// lose it ends the run and declines the revive; told to shop it opens the shop and never starts.
#include <gtest/gtest.h>

#include "app/autopilot/Autopilot.h"
#include "engine/core/Objects.h"
#include "engine/render/RenderSettings.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/LogCapture.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/scenes/LevelScenes.h"
#include "game/player/PlayerManager.h"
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

  // Plays until `done` holds or a minute of game time has passed; true if it held.
  template <typename Done>
  bool PlayUntil(Autopilot& pilot, Done done) {
    for (int frame = 0; frame < 60 * 60; ++frame) {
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
