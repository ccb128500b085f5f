// The pause menu, driven as a player would: Esc (a pad's start button arrives as Esc), taps on its
// buttons, and the keys alone.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameEssentials.h"
#include "game/player/PlayerManager.h"
#include "game/ui/PauseMenu.h"
#include "game/ui/SoundHapticManager.h"
#include "tests/game/ui/ScreensScene.h"
#include "tests/support/TestAccess.h"

using namespace engine;
using namespace screens_test;

namespace {

// Each test begins in level 1 with the hero already running and the menu closed. The menu pointer
// belongs to that loaded scene, so it must not be used after a restart has replaced the scene.
class PauseMenuTest : public ScreensScene {
 protected:
  void SetUp() override {
    ScreensScene::SetUp();
    UseLevels(2);
    StartFromMenu();
    TapToStart();
    Frames(20);
    menu = PauseMenu::instance.get();
    ASSERT_NE(menu, nullptr);
  }
  void TearDown() override {
    // These values are static and outlive the world: without the reset, a test that ends in full
    // screen or with a quit requested would leak into the next one.
    Screen::fullScreen = false;
    AudioListener::volume = 1;
    AudioListener::pause = false;
    TestAccess::ClearQuit();
    ScreensScene::TearDown();
  }
  float HeroZ() const { return PlayerManager::instance->transform()->position().z; }
  void Esc() {
    input->KeyPress(KeyCode::Escape);
    Frames(3);
  }
  void Key(KeyCode key) {
    input->KeyPress(key);
    Frames(3);
  }
  // A missing manager or source also reads as not muted, so a false result means something only
  // beside a true one, as in the switches test.
  bool Muted() const {
    SoundHapticManager* shm = GameEssentials::Sounds();
    return shm && shm->audioSource && shm->audioSource->mute;
  }

  PauseMenu* menu = nullptr;
};

TEST_F(PauseMenuTest, EscPausesTheRunUntilEscAgain) {
  // Movement is proved first, since a hero that never ran would also pass the standing-still check
  // below.
  const float z0 = HeroZ();
  Frames(10);
  ASSERT_GT(HeroZ(), z0);  // running
  Esc();
  ASSERT_TRUE(menu->isOpen());
  EXPECT_TRUE(world.isPaused());
  EXPECT_TRUE(AudioListener::pause);
  const float z1 = HeroZ();
  const double t1 = Time::timeAsDouble;
  // Two seconds of frames go by while neither the hero nor the game clock may advance; a frozen
  // clock can be compared exactly.
  Frames(120);
  EXPECT_FLOAT_EQ(HeroZ(), z1);
  EXPECT_EQ(Time::timeAsDouble, t1);
  Esc();
  EXPECT_FALSE(menu->isOpen());
  EXPECT_FALSE(world.isPaused());
  EXPECT_FALSE(AudioListener::pause);
  Frames(10);
  EXPECT_GT(HeroZ(), z1);
}

// Each switch writes the same saved value the main menu's does, and the sound switch mutes at once.
TEST_F(PauseMenuTest, TheMenusSwitchesChangeTheSavedValues) {
  Esc();
  ASSERT_TRUE(menu->isOpen());
  ASSERT_EQ(PlayerPrefs::GetString("SoundState", "On"), "On");
  Press(menu->ButtonNamed("Sound"));
  EXPECT_EQ(PlayerPrefs::GetString("SoundState"), "Off");
  EXPECT_TRUE(Muted());
  Press(menu->ButtonNamed("Sound"));
  EXPECT_EQ(PlayerPrefs::GetString("SoundState"), "On");
  EXPECT_FALSE(Muted());

  Press(menu->ButtonNamed("Haptic"));
  EXPECT_EQ(PlayerPrefs::GetString("HapticState"), "Off");

  // A press moves the volume by a tenth: 1.0 less three presses is 0.7, with a tolerance for float
  // rounding. Silence is then seven presses away, so twelve overrun it by five, and fourteen
  // upward overrun full volume by four.
  for (int i = 0; i < 3; ++i) Press(menu->ButtonNamed("VolumeDown"));
  EXPECT_NEAR(PlayerPrefs::GetFloat(PauseMenu::kVolumeKey), 0.7f, 1e-5f);
  EXPECT_NEAR(AudioListener::volume, 0.7f, 1e-5f);
  for (int i = 0; i < 12; ++i) Press(menu->ButtonNamed("VolumeDown"));
  EXPECT_EQ(PlayerPrefs::GetFloat(PauseMenu::kVolumeKey), 0.0f);  // no lower than silence
  for (int i = 0; i < 14; ++i) Press(menu->ButtonNamed("VolumeUp"));
  EXPECT_NEAR(PlayerPrefs::GetFloat(PauseMenu::kVolumeKey), 1.0f, 1e-5f);

  Press(menu->ButtonNamed("FullScreen"));
  EXPECT_TRUE(Screen::fullScreen);
  EXPECT_TRUE(menu->isOpen());  // the switches leave the game paused
  EXPECT_TRUE(world.isPaused());
}

// Nothing is tapped here, so the selection has to come from the keys, and the first arrow must
// land on Resume rather than skip it. Return and Space must both press the selected button.
TEST_F(PauseMenuTest, KeysAloneMoveBetweenTheButtonsAndPressThem) {
  Esc();
  ASSERT_TRUE(menu->isOpen());
  Key(KeyCode::DownArrow);  // Resume, the first
  EXPECT_EQ(EventSystem::current().currentSelectedGameObject(), menu->ButtonNamed("Resume")->gameObject());
  Key(KeyCode::Tab);  // Sound
  Key(KeyCode::Return);
  EXPECT_EQ(PlayerPrefs::GetString("SoundState"), "Off");
  EXPECT_TRUE(menu->isOpen());
  Key(KeyCode::UpArrow);  // back to Resume
  Key(KeyCode::Space);
  EXPECT_FALSE(menu->isOpen());
  EXPECT_FALSE(world.isPaused());
}

TEST_F(PauseMenuTest, ATapBesideThePanelResumesAndQuitAsksTheLoopToClose) {
  Esc();
  // Two percent in from the left edge at half height, for example (38.4, 540) on a 1920 by 1080
  // screen, lies outside the panel.
  input->Tap(Vector2(Screen::width() * 0.02f, Screen::height() * 0.5f));
  Frames(3);
  EXPECT_FALSE(menu->isOpen());
  EXPECT_FALSE(world.isPaused());
  Esc();
  // Checked before the press, so the request can come from nothing but the Quit button.
  EXPECT_FALSE(Application::quitRequested());
  Press(menu->ButtonNamed("Quit"));
  EXPECT_TRUE(Application::quitRequested());
}

TEST_F(PauseMenuTest, RestartPlaysTheLevelAgainFromItsStart) {
  Frames(60);
  // The scene is called "1" before and after the restart, so its name proves little; a hero found
  // behind this position does.
  const float far = HeroZ();
  Esc();
  Press(menu->ButtonNamed("Restart"));
  ASSERT_TRUE(RunToScene("1"));
  EXPECT_FALSE(world.isPaused());
  EXPECT_LT(HeroZ(), far);
}

}  // namespace
