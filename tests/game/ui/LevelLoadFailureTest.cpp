// A level whose file cannot be loaded is never a dead end: its screen says which file and why, and
// the game goes on to the next level that can be played.
#include <gtest/gtest.h>

#include <set>

#include "engine/ui/Text.h"
#include "game/ui/LevelLoadFailure.h"
#include "tests/game/ui/ScreensScene.h"

using namespace engine;
using namespace screens_test;

namespace {

class LevelLoadFailureTest : public ScreensScene {
 protected:
  // Levels 1 to `count`, those in `broken` without data, as a file that failed to load leaves them.
  void UseLevelsWithBroken(int count, std::set<int> broken) {
    std::vector<LevelScenes::Level> levels;
    for (int n = 1; n <= count; ++n) {
      LevelScenes::Level level;
      level.number = n;
      level.file = "levels/" + std::to_string(n) + ".json";
      if (broken.count(n))
        level.problems.push_back({level.file, "line 1, column 1", "syntax error", false});
      else
        level.data = std::make_shared<const LevelData>(SmallLevel(n));
      levels.push_back(std::move(level));
    }
    world.SetBuildList(LevelScenes::BuildList(levels));
  }
  static std::string ScreenText() {
    std::string all;
    for (Text* text : FindObjectsOfType<Text>()) all += text->text + "\n";
    return all;
  }
};

struct Case {
  const char* name;
  int count;
  std::set<int> broken;
  int start;
  std::string then;  // the scene it goes on to; empty: it stays and says so
};

class LevelLoadFailureCases : public LevelLoadFailureTest, public ::testing::WithParamInterface<Case> {};

TEST_P(LevelLoadFailureCases, SaysWhichFileAndWhyAndGoesOn) {
  const Case& c = GetParam();
  UseLevelsWithBroken(c.count, c.broken);
  PlayerPrefs::SetInt("LevelNumberEndless", c.start);
  PlayerPrefs::SetInt("LevelNumber", c.start);
  StartFromMenu();
  ASSERT_EQ(world.activeSceneName(), std::to_string(c.start));
  const std::string text = ScreenText();
  EXPECT_NE(text.find("Level " + std::to_string(c.start) + " could not be loaded"), std::string::npos) << text;
  EXPECT_NE(text.find("levels/" + std::to_string(c.start) + ".json"), std::string::npos) << text;
  EXPECT_NE(text.find("syntax error"), std::string::npos) << text;
  EXPECT_TRUE(log.Contains(LogLevel::Error, "could not be loaded"));
  Seconds(LevelLoadFailure::SecondsShown + 0.5);
  if (c.then.empty()) {
    EXPECT_EQ(world.activeSceneName(), std::to_string(c.start));
    EXPECT_NE(ScreenText().find("No level can be played"), std::string::npos);
  } else {
    EXPECT_EQ(world.activeSceneName(), c.then);
    EXPECT_NE(Hero(), nullptr);
  }
}

const Case cases[] = {
    {"TheNextOne", 3, {2}, 2, "3"},
    {"OverSeveralBroken", 5, {2, 3, 4}, 2, "5"},
    {"RoundToTheFirst", 3, {3}, 3, "1"},
    {"NoneLeft", 2, {1, 2}, 1, ""},
};

INSTANTIATE_TEST_SUITE_P(Levels, LevelLoadFailureCases, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
