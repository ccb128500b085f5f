// The shipped first level from its scene in the game's build list, run down the middle to its
// strength tester, tapped and played to the end of the level.
#include <gtest/gtest.h>

#include <cmath>

#include "game/scenes/LevelScenes.h"
#include "game/finale/ButtonTrigger.h"
#include "game/finale/StrengthTester.h"
#include "game/ui/UIManager.h"
#include "tests/game/finale/FinaleLevel.h"

namespace finale_test {
namespace {

TEST_F(FinaleLevel, LevelOneEndsAtItsStrengthTesterAndIsWon) {
  std::vector<SceneEntry> scenes = LevelScenes::BuildList();
  int index = -1;
  for (size_t i = 0; i < scenes.size(); ++i)
    if (scenes[i].name == "1") index = static_cast<int>(i);
  ASSERT_GE(index, 0);
  world.SetBuildList(scenes);
  world.LoadSceneNow(index);
  Frames(15);
  StrengthTester* tester = StrengthTester::instance.get();
  ASSERT_NE(tester, nullptr);
  TapToStart();
  ASSERT_TRUE(RunUntil([&] { return Controller()->readyToSmash(); }, 40 * 60));
  EXPECT_GT(Master()->partnersCount, 0);
  ASSERT_TRUE(RunUntil([&] { return std::fabs(tester->m_pointer->localPosition().x) <= 30; }, 200));
  Tap();
  const float tapZ = HeroZ();
  ASSERT_TRUE(RunUntil([&] { return tester->m_Trigger->isOver; }, 10 * 60));
  EXPECT_NEAR(HeroZ() - tapZ, 50, 0.5f);
  ASSERT_TRUE(RunUntil([&] { return Hero()->myPAS == PAS::Win; }, 30 * 60));
  // The UI switcher opens the completed panel 1.5 s later (game time: the interstitial has closed).
  UIManager* ui = UIManager::instance.get();
  ASSERT_NE(ui, nullptr);
  ASSERT_TRUE(ui->levelcompleteObj);
  EXPECT_FALSE(ui->levelcompleteObj->activeInHierarchy());
  const float wonAt = Time::time;
  ASSERT_TRUE(RunUntil([&] { return ui->levelcompleteObj->activeInHierarchy(); }, 10 * 60));
  EXPECT_NEAR(Time::time - wonAt, 1.5f, 0.05f);
  EXPECT_FALSE(tester->bar->activeSelf());
  EXPECT_TRUE(log.Contains("Perfect"));
  EXPECT_TRUE(log.Contains("EndGame"));
  for (const LogLine& line : log.lines())
    if (line.level == LogLevel::Error) ADD_FAILURE() << line.text;
}

}  // namespace
}  // namespace finale_test
