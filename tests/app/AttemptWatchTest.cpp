// The stuck check of --play: the time since anything moved on counts in an attempt and between
// attempts, and the screen it is stuck on is named.
#include <gtest/gtest.h>

#include "app/AttemptWatch.h"
#include "game/core/InGame.h"
#include "tests/game/ui/ScreensScene.h"

using namespace engine;
using namespace screens_test;

namespace {

class AttemptWatchTest : public ScreensScene {
 protected:
  void Watch(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      world.Frame(kFrame);
      watch.AfterFrame();
    }
  }
  AttemptWatch watch;
};

TEST_F(AttemptWatchTest, APanelNobodyLeavesCountsAsNoProgressAndIsNamed) {
  UseLevels(2);
  world.LoadSceneNow(0);
  Watch(1);
  EXPECT_NE(AttemptWatch::ScreenName().find("main menu"), std::string::npos) << AttemptWatch::ScreenName();
  Watch(3);  // the menu moves on to level 1 by itself
  EXPECT_EQ(world.activeSceneName(), "1");
  EXPECT_LT(watch.secondsWithoutProgress(), 2.5);
  EXPECT_NE(AttemptWatch::ScreenName().find("the HUD"), std::string::npos) << AttemptWatch::ScreenName();

  TapToStart();
  InGame::instance->ReachEndGame();
  Watch(3);
  ASSERT_TRUE(Shown(Ui()->levelcompleteObj));
  EXPECT_FALSE(watch.inAttempt());  // the attempt is over: the old check looked no further
  Watch(30);
  EXPECT_GT(watch.secondsWithoutProgress(), 29.0);
  EXPECT_EQ(AttemptWatch::ScreenName(), "scene '1', the level-completed panel");
}

TEST_F(AttemptWatchTest, AScreenWithNoLevelOnItIsNamedToo) {
  std::vector<LevelScenes::Level> levels(1);
  levels[0].number = 1;
  levels[0].file = "1.json";
  levels[0].problems.push_back({"1.json", "", "the file is empty", false});
  world.SetBuildList(LevelScenes::BuildList(levels));
  world.LoadSceneNow(0);
  Watch(20);
  EXPECT_EQ(world.activeSceneName(), "1");
  EXPECT_GT(watch.secondsWithoutProgress(), 10.0);
  EXPECT_EQ(AttemptWatch::ScreenName(), "scene '1' with no level screen shown");
}

}  // namespace
