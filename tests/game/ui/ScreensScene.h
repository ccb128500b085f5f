#pragma once
// A build list of the real menu and small level scenes, played headless from a fresh data folder
// under scripted input at 1/60 s frames, with the simulated ad network behind the mediation manager.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Application.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/Settings.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "game/ads/MaxMediationManager.h"
#include "game/levelfile/LevelData.h"
#include "game/scenes/LevelScenes.h"
#include "game/core/GameMaster.h"
#include "game/core/SavedData.h"
#include "game/player/PlayerManager.h"
#include "game/ui/UIManager.h"
#include "sdk/ads/AdNetwork.h"
#include "sdk/ads/TestAdScreen.h"
#include "tests/support/WorldFixture.h"
#include "tests/support/LevelDataBuilder.h"
#include "tests/support/TestAccess.h"

namespace screens_test {

constexpr double kFrame = 1.0 / 60.0;

// A flat track with a strength tester far ahead and whatever `extra` puts on it.
inline LevelData SmallLevel(int number) { return level_data::Flat(std::to_string(number) + ".json", number, 400, 380); }

// The game's build list with the menu and `count` small levels.
inline std::vector<engine::SceneEntry> BuildListOf(int count, std::function<void(LevelData&)> shape = {}) {
  std::vector<LevelScenes::Level> levels;
  for (int n = 1; n <= count; ++n) {
    LevelData data = SmallLevel(n);
    if (shape) shape(data);
    LevelScenes::Level level;
    level.number = n;
    level.file = data.file;
    level.data = std::make_shared<const LevelData>(std::move(data));
    levels.push_back(std::move(level));
  }
  return LevelScenes::BuildList(levels);
}

class ScreensScene : public WorldFixture {
 protected:
  void SetUp() override {
    // Inside this test process's own data folder: two builds testing at once never share it.
    previousDataPath_ = engine::Application::persistentDataPath();
    dataDir = std::filesystem::path(previousDataPath_) /
              ("screens-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    engine::Application::SetDataPath(dataDir.string());
    engine::PlayerPrefs::Use(nullptr);
    engine::Settings::Reset();
    // Short test videos: a rewarded one pays after 1 s and closes itself 1 s later.
    engine::Settings::Set("adNetwork.rewardedSeconds", 1.0);
    engine::Settings::Set("adNetwork.interstitialSeconds", 1.0);
    engine::Settings::Set("adNetwork.loadDelaySeconds", 0.1);
    TestAccess::SetUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    input = &engine::ScriptedInput::Install();
  }

  void TearDown() override {
    TestAccess::SetUrlOpener({});
    engine::Settings::Reset();
    engine::Application::SetDataPath(previousDataPath_);
    std::filesystem::remove_all(dataDir);
  }

  // The menu and `count` level scenes; `shape` may add objects to a level.
  void UseLevels(int count, std::function<void(LevelData&)> shape = {}) {
    world.SetBuildList(BuildListOf(count, std::move(shape)));
  }

  // Starts at the menu and lets it load its level; then the level's first frames, with time for
  // the ads to load.
  void StartFromMenu() {
    world.LoadSceneNow(0);
    ASSERT_TRUE(RunUntil([&] { return world.activeSceneName() != LevelScenes::MenuName; }, 200));
    Frames(30);
  }

  // Frames until the active scene is `name` and its first frames have run.
  bool RunToScene(const std::string& name, int limit = 200) {
    if (!RunUntil([&] { return world.activeSceneName() == name; }, limit)) return false;
    Frames(30);
    return true;
  }

  // A player's tap on a shown button, and the frames it takes to arrive.
  void Press(engine::Button* button) {
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->gameObject()->activeInHierarchy()) << button->gameObject()->name;
    input->Tap(button->ScreenCenter());
    Frames(3);
  }
  void Press(const std::string& objectName) {
    engine::GameObject* go = engine::FindGameObject(objectName);
    ASSERT_NE(go, nullptr) << objectName;
    Press(go->GetComponent<engine::Button>());
  }
  void TapToStart() { Press("TapToStart"); }

  // Watches the rewarded video on screen to its end; it closes itself and the reward follows.
  void WatchVideoToTheEnd() {
    ASSERT_NE(Ads().screen(), nullptr) << "no video on screen";
    ASSERT_TRUE(RunUntil([&] { return Ads().screen() == nullptr; }, 300));
    Frames(3);
  }

  sdk::AdNetwork& Ads() { return world.Get<sdk::AdNetwork>(); }
  UIManager* Ui() const { return UIManager::instance.get(); }
  GameMaster* Master() const { return GameMaster::instance.get(); }
  PlayerManager* Hero() const { return PlayerManager::instance.get(); }
  SavedData* Saved() const { return SavedData::instance.get(); }
  static bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }
  static bool Shown(const std::string& objectName) {
    engine::GameObject* go = engine::FindGameObject(objectName);
    return go && go->activeInHierarchy();
  }

  std::filesystem::path dataDir;
  engine::LogCapture log;
  engine::ScriptedInput* input = nullptr;
  std::vector<std::string> opened;
  std::string previousDataPath_;  // the test process's own folder, restored after
};

}  // namespace screens_test
