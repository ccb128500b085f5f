// The first scene: its start sequence into the level the player has reached, its sound and haptic
// switches, and the privacy-policy link.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Settings.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/EventManager.h"
#include "game/core/GameEssentials.h"
#include "game/ui/MainMenu.h"
#include "game/ui/SceneLoader.h"
#include "game/ui/SoundHapticManager.h"
#include "tests/game/ui/ScreensScene.h"

using namespace engine;
using namespace screens_test;

namespace {

class MainMenuTest : public ScreensScene {
 protected:
  // Looked up anew on each call, because the menu object changes with the scene and with the world
  // a test builds. Null when there is none.
  MainMenu* Menu() const { return FindObjectOfType<MainMenu>(); }
  AudioSource* Sound() const {
    SoundHapticManager* shm = GameEssentials::Sounds();
    return shm ? shm->audioSource.get() : nullptr;
  }
};

TEST_F(MainMenuTest, FreshInstallLoadsLevelOneAbout2_27SecondsAfterStart) {
  UseLevels(3);
  world.LoadSceneNow(0);
  ASSERT_NE(Menu(), nullptr);
  // The long-lived objects come with the menu.
  EXPECT_NE(EventManager::Instance(), nullptr);
  EXPECT_NE(SceneLoader::instance.get(), nullptr);
  EXPECT_NE(SavedData::instance.get(), nullptr);
  EXPECT_NE(MaxMediationManager::instance.get(), nullptr);

  Seconds(1.0);
  EXPECT_NEAR(Menu()->Progress->fillAmount(), 1.0f, 1e-6f);  // the bar is full after 1 s
  EXPECT_LT(Menu()->FadedImage->color().a, 0.1f);
  Seconds(1.0);
  EXPECT_GT(Menu()->FadedImage->color().a, 0.95f);  // then a 1 s fade
  // The two seconds already played count as 120 frames, so the total runs from the loading of the
  // menu. The limit of 300 ends the loop if the level never loads, and the scene check after it
  // then fails.
  int frames = 120;
  while (world.activeSceneName() == LevelScenes::MenuName && frames < 300) {
    world.Frame(kFrame);
    ++frames;
  }
  EXPECT_EQ(world.activeSceneName(), "1");
  // With 120 frames to 2 s, 2.27 s is about 136 frames, and the tolerance of 0.05 s allows 3
  // frames either way.
  EXPECT_NEAR(frames * kFrame, 2.27, 0.05);
  // The services and the mediation manager outlive the menu.
  EXPECT_NE(SceneLoader::instance.get(), nullptr);
  EXPECT_NE(MaxMediationManager::instance.get(), nullptr);
  EXPECT_NE(UIManager::instance.get(), nullptr);
}

TEST(NextSceneRule, ShownLevelsPastTheBuiltOnesComeFromTheEndlessTable) {
  struct Case {
    int shown;  // "LevelNumberEndless"
    const char* scene;
  };
  World world;
  // The scenes do nothing when loaded: the rule is asked for a name, and no scene is loaded here.
  std::vector<SceneEntry> scenes = {{LevelScenes::MenuName, [] {}}};
  for (int n = 1; n <= 30; ++n) scenes.push_back({std::to_string(n), [] {}});
  world.SetBuildList(scenes);  // 31 scenes: the menu and levels 1 to 30
  // Levels 1 to 30 have a scene of their own, with 30 as the last. From 31 on the names come from
  // the table: 31 gives "2", 32 gives "7", and 61 gives "2" again, thirty levels after 31.
  for (const Case& c : {Case{1, "1"}, Case{12, "12"}, Case{30, "30"}, Case{31, "2"}, Case{32, "7"},
                        Case{60, "7"}, Case{61, "2"}}) {
    SCOPED_TRACE(c.shown);
    PlayerPrefs::Use(nullptr);
    PlayerPrefs::SetInt("LevelNumberEndless", c.shown);
    EXPECT_EQ(SceneLoader::NextLevelSceneName(), c.scene);
  }
  PlayerPrefs::Use(nullptr);
  EXPECT_EQ(SceneLoader::NextLevelSceneName(), "1");  // fresh install
}

TEST_F(MainMenuTest, TheMenuStartsTheLevelTheRuleNames) {
  // Four levels are built, so level 3 is within the built ones and must load as itself.
  UseLevels(4);
  PlayerPrefs::SetInt("LevelNumberEndless", 3);
  StartFromMenu();
  EXPECT_EQ(world.activeSceneName(), "3");
}

TEST_F(MainMenuTest, SwitchesShowTheirOffMarkAndStoreTheChoice) {
  struct Case {
    const char* key;
    const char* button;
    bool mutes;  // the sound switch also mutes the game's sounds
    // A pointer to member, so that one loop body can check either switch's mark on whichever menu
    // the current world holds.
    Ref<Image> MainMenu::*offMark;
  };
  for (const Case& c : {Case{"SoundState", "Sound", true, &MainMenu::soundImgOff},
                        Case{"HapticState", "Haptic", false, &MainMenu::hapticImgOff}}) {
    for (bool storedOff : {false, true}) {
      SCOPED_TRACE(std::string(c.key) + (storedOff ? " stored Off" : " fresh"));
      World fresh;
      // Each pass builds its own world, so the input has to be installed again and the fixture's
      // pointer moved to it; the tap below goes through that pointer.
      input = &ScriptedInput::Install();
      PlayerPrefs::Use(nullptr);
      // Stored before the menu scene loads, because the menu must come up already showing this
      // choice.
      if (storedOff) PlayerPrefs::SetString(c.key, "Off");
      fresh.SetBuildList(BuildListOf(1));
      fresh.LoadSceneNow(0);
      fresh.Frame(kFrame);
      fresh.Frame(kFrame);
      MainMenu* menu = Menu();
      ASSERT_NE(menu, nullptr);
      Image* mark = (menu->*c.offMark).get();
      ASSERT_NE(mark, nullptr);
      // The mark stands for "off", so it is active exactly when "Off" was stored; a fresh install
      // counts as on.
      EXPECT_EQ(mark->gameObject()->activeSelf(), storedOff);
      if (c.mutes) {
        EXPECT_EQ(Sound()->mute, storedOff);
      }

      input->Tap(FindGameObject(c.button)->GetComponent<Button>()->ScreenCenter());
      for (int i = 0; i < 3; ++i) fresh.Frame(kFrame);
      // One tap reverses the choice: fresh becomes "Off", stored "Off" becomes "On". The default
      // of "On" makes the fresh case fail if the tap stored nothing.
      EXPECT_EQ(PlayerPrefs::GetString(c.key, "On"), storedOff ? "On" : "Off");
      EXPECT_EQ(mark->gameObject()->activeSelf(), !storedOff);
      if (c.mutes) {
        EXPECT_EQ(Sound()->mute, !storedOff);
      }
    }
  }
}

TEST_F(MainMenuTest, PrivacyPolicyOpensTheLinkOfTheSettings) {
  Settings::Set("links.privacyPolicyUrl", "https://example.org/privacy-of-bellstrike");
  UseLevels(1);
  world.LoadSceneNow(0);
  Frames(2);
  Press("PrivacyPolicy");
  // Exactly one entry: a single press must open the link once.
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], "https://example.org/privacy-of-bellstrike");
}

}  // namespace
