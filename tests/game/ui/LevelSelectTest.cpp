// The level select: one labelled button per level scene, and a pick that makes that level current.
#include <gtest/gtest.h>

#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/ui/LevelSelect.h"
#include "tests/game/ui/ScreensScene.h"

using namespace engine;
using namespace screens_test;

namespace {

class LevelSelectTest : public ScreensScene {};

TEST_F(LevelSelectTest, PickingLevelFourMakesItTheCurrentLevelAndLoadsIt) {
  UseLevels(5);
  // A stored number beyond the five levels built here, so the check for 4 below passes only if the
  // pick overwrites it.
  PlayerPrefs::SetInt("LevelNumber", 17);
  StartFromMenu();
  EXPECT_FALSE(Shown("LevelSelect"));
  Press("ButtonLevels");
  LevelSelect* select = FindObjectOfType<LevelSelect>();
  ASSERT_NE(select, nullptr);
  ASSERT_EQ(select->m_Levels.size(), 5u);  // one per level scene
  for (size_t i = 0; i < select->m_Levels.size(); ++i)
    EXPECT_EQ(select->m_Levels[i]->gameObject()->GetComponentInChildren<Text>()->text,
              "Level " + std::to_string(i + 1));

  // Indices start at 0, so this is the fourth button, the one labelled "Level 4".
  Press(select->m_Levels[3].get());
  EXPECT_FALSE(Shown("LevelSelect"));
  // The stored keys are checked before waiting for the scene, so the pick has to write them by the
  // time the press is done and not when the level loads.
  EXPECT_EQ(PlayerPrefs::GetInt("LevelNumber", 0), 4);
  EXPECT_EQ(PlayerPrefs::GetString("SavedScene", ""), "4");
  EXPECT_EQ(PlayerPrefs::GetInt("LevelNumberEndless", 0), 4);
  ASSERT_TRUE(RunToScene("4"));
  EXPECT_EQ(Master()->lvlNumber, 4);
}

TEST_F(LevelSelectTest, ItsCloseButtonLeavesEverythingAsItWas) {
  UseLevels(3);
  StartFromMenu();
  Press("ButtonLevels");
  ASSERT_TRUE(Shown("LevelSelect"));
  Press("CloseLevels");
  EXPECT_FALSE(Shown("LevelSelect"));
  EXPECT_EQ(world.activeSceneName(), "1");
  // HasKey tells a key that was never written from one written with its default value, which a
  // GetString check could not do.
  EXPECT_FALSE(PlayerPrefs::HasKey("SavedScene"));
}

}  // namespace
