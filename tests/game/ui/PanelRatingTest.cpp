// The rating prompt: when the switcher shows it, and what its three answers store and open.
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/InGame.h"
#include "game/ui/LevelCompleted.h"
#include "game/ui/PanelRating.h"
#include "tests/game/ui/ScreensScene.h"

using namespace engine;
using namespace screens_test;

namespace {

// Twelve small levels are built so that the scenes 5 and 6 of the second test exist. PromptShown
// looks the panel up through UIManager::instance at the time of the call, so it follows scene
// reloads.
class PanelRatingTest : public ScreensScene {
 protected:
  void SetUp() override {
    ScreensScene::SetUp();
    UseLevels(12);
  }
  bool PromptShown() const { return Shown(UIManager::instance->m_PanelRating); }
};

TEST_F(PanelRatingTest, ComesAtLevelSixElevenAndEveryLaterOneEndingInOneAfterNextUntilAnswered) {
  struct Case {
    int levelNumber;
    bool cameByNext;  // enableShowRate
    int rating;
    bool shown;
  };
  // With next pressed and nothing answered, 6, 11, 21 and 31 prompt, while 16 does not, so the
  // rule is not simply every fifth level. A stored 1 or 2 silences level 6, and level 41 stays
  // silent without the flag.
  const Case cases[] = {
      {5, true, 0, false}, {6, true, 0, true},  {6, false, 0, false}, {6, true, 1, false},
      {6, true, 2, false}, {7, true, 0, false}, {10, true, 0, false}, {11, true, 0, true},
      {21, true, 0, true}, {31, true, 0, true}, {16, true, 0, false}, {41, false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.levelNumber) + (c.cameByNext ? " by next" : "") + ", rating " +
                 std::to_string(c.rating));
    World fresh;
    ScriptedInput::Install();
    PlayerPrefs::Use(nullptr);
    // The stored number decides, not the scene: scene "1" is loaded in each row, even for level
    // 31.
    PlayerPrefs::SetInt("LevelNumber", c.levelNumber);
    PlayerPrefs::SetInt("rating", c.rating);
    fresh.SetBuildList(BuildListOf(2));
    fresh.LoadSceneNow(1);
    fresh.Frame(kFrame);
    // The flag lives on SavedData, which has to exist first, hence one load before it is set and a
    // second load that acts on it.
    SavedData::instance->enableShowRate = c.cameByNext;
    SceneManager::LoadScene("1");
    fresh.Frame(kFrame);
    fresh.Frame(kFrame);
    EXPECT_EQ(PromptShown(), c.shown);
  }
}

TEST_F(PanelRatingTest, WinningLevelFiveAndPressingNextPromptsAtSixButARetryDoesNot) {
  PlayerPrefs::SetInt("LevelNumber", 5);
  PlayerPrefs::SetInt("LevelNumberEndless", 5);
  StartFromMenu();
  ASSERT_EQ(world.activeSceneName(), "5");
  EXPECT_FALSE(PromptShown());  // opened from the menu
  // Called directly, so the hero need not run the whole track.
  InGame::instance->ReachEndGame();
  ASSERT_TRUE(RunUntil([&] { return Shown("NextButton"); }, 400));
  Press("NextButton");
  ASSERT_TRUE(RunToScene("6"));
  EXPECT_TRUE(PromptShown());

  Press("Later");
  EXPECT_FALSE(PromptShown());
  // The default of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(PlayerPrefs::GetInt("rating", -1), 0);
  EXPECT_TRUE(opened.empty());

  // A retry of level 6 clears the flag: no prompt.
  Press("TapToStart");
  Ui()->LevelFailed();
  Frames(3);
  ASSERT_TRUE(RunUntil([&] { return Shown("RetryButton2") || Shown("RetryButton"); }, 200));
  Press(Shown("RetryButton2") ? "RetryButton2" : "RetryButton");
  // A retry may bring up an ad, which has to leave the screen before the level can be judged.
  ASSERT_TRUE(RunUntil([&] { return Ads().screen() == nullptr; }, 400));
  Frames(5);
  EXPECT_EQ(world.activeSceneName(), "6");
  // The rating is still 0 and the level still 6, so it is the cleared flag that keeps the prompt
  // away.
  EXPECT_FALSE(PromptShown());
}

TEST_F(PanelRatingTest, AnswersAreStoredAndTheHighStarOpensTheStorePage) {
  Settings::Set("links.storeUrl", "https://play.example.org/store/apps/details?id=bellstrike.test");
  struct Case {
    const char* button;
    int stored;
    bool opensStore;
  };
  for (const Case& c : {Case{"HighStar", 2, true}, Case{"LowStar", 1, false}, Case{"Later", 0, false}}) {
    SCOPED_TRACE(c.button);
    World fresh;
    input = &ScriptedInput::Install();
    PlayerPrefs::Use(nullptr);
    PlayerPrefs::SetInt("LevelNumber", 11);
    // The list grows across rows; left alone, the address opened by HighStar would fail the
    // LowStar row.
    opened.clear();
    fresh.SetBuildList(BuildListOf(2));
    fresh.LoadSceneNow(1);
    fresh.Frame(kFrame);
    SavedData::instance->enableShowRate = true;
    SceneManager::LoadScene("1");
    for (int i = 0; i < 3; ++i) fresh.Frame(kFrame);
    ASSERT_TRUE(PromptShown());
    // The frames that deliver this tap must be those of fresh, the world that holds the button.
    input->Tap(FindGameObject(c.button)->GetComponent<Button>()->ScreenCenter());
    for (int i = 0; i < 3; ++i) fresh.Frame(kFrame);
    EXPECT_FALSE(PromptShown());
    EXPECT_EQ(PlayerPrefs::GetInt("rating", -1), c.stored);
    if (c.opensStore) {
      ASSERT_EQ(opened.size(), 1u);
      EXPECT_EQ(opened[0], "https://play.example.org/store/apps/details?id=bellstrike.test");
    } else {
      EXPECT_TRUE(opened.empty());
    }
  }
}

}  // namespace
