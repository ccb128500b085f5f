// What a won level writes: all in one step on disk, and without overflowing whatever is stored.
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "engine/storage/MemoryPreferenceStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/InGame.h"
#include "tests/game/ui/ScreensScene.h"

using namespace engine;
using namespace screens_test;

namespace {

// Remembers which keys reach the disk together: each write outside a batch is a step of its own,
// a batch is one step when it ends.
class StepRecorder : public MemoryPreferenceStore {
 public:
  std::vector<std::set<std::string>> steps;
  void Set(const std::string& key, const PreferenceValue& value) override {
    MemoryPreferenceStore::Set(key, value);
    Touch(key);
  }
  void Delete(const std::string& key) override {
    MemoryPreferenceStore::Delete(key);
    Touch(key);
  }
  void BeginBatch() override {
    if (depth++ == 0) open.clear();
  }
  void EndBatch() override {
    if (--depth == 0 && !open.empty()) steps.push_back(open);
  }

 private:
  void Touch(const std::string& key) {
    if (depth > 0)
      open.insert(key);
    else
      steps.push_back({key});
  }
  int depth = 0;
  std::set<std::string> open;
};

class UIManagerTest : public ScreensScene {
 protected:
  void SetUp() override {
    ScreensScene::SetUp();
    auto store = std::make_unique<StepRecorder>();
    recorder = store.get();
    PlayerPrefs::Use(std::move(store));
    UseLevels(3);
  }
  void TearDown() override {
    PlayerPrefs::Use(nullptr);
    ScreensScene::TearDown();
  }
  void WinTheLevel() {
    TapToStart();
    recorder->steps.clear();
    InGame::instance->ReachEndGame();
    ASSERT_TRUE(RunUntil([&] { return Shown(Ui()->levelcompleteObj); }, 200));
  }
  StepRecorder* recorder = nullptr;
};

TEST_F(UIManagerTest, AWinIsOneStepOnDisk) {
  StartFromMenu();
  WinTheLevel();
  ASSERT_EQ(recorder->steps.size(), 1u);
  for (const char* key : {"TotalDiamonds", "LevelNumber", "LevelNumberEndless", "SavedScene", "nh", "cnh"})
    EXPECT_TRUE(recorder->steps[0].count(key)) << key;
  EXPECT_EQ(PlayerPrefs::GetInt("LevelNumber"), 2);
  EXPECT_EQ(PlayerPrefs::GetString("SavedScene"), "2");
}

TEST_F(UIManagerTest, HugeStoredCountersSaturateInsteadOfWrappingOnAWin) {
  PlayerPrefs::SetInt("TotalDiamonds", INT_MAX - 3);
  PlayerPrefs::SetInt("LevelNumber", INT_MAX);
  PlayerPrefs::SetInt("LevelNumberEndless", INT_MAX);
  world.LoadSceneNow(1);  // the menu would pick an endless scene this small build does not have
  Frames(30);
  Master()->diamondsCount = INT_MAX / 5;  // times ten overflows too
  WinTheLevel();
  EXPECT_EQ(PlayerPrefs::GetInt("TotalDiamonds"), INT_MAX);
  EXPECT_EQ(PlayerPrefs::GetInt("LevelNumber"), INT_MAX);
  EXPECT_EQ(PlayerPrefs::GetInt("LevelNumberEndless"), INT_MAX);
}

TEST_F(UIManagerTest, ShownLevelBelowOneStartsLevelOneInsteadOfSittingInTheMenu) {
  PlayerPrefs::SetInt("LevelNumberEndless", 0);
  PlayerPrefs::SetInt("LevelNumber", -4);
  StartFromMenu();
  EXPECT_EQ(world.activeSceneName(), "1");
}

}  // namespace
