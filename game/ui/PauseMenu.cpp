/*
 * Builds the pause canvas on the first opening, then shows and hides that same canvas. Open and
 * Close move the open flag, the world's menu pause and the audio hold together, so these must
 * change only as a group. Each switch changes its setting and ends in Refresh, which rewrites the
 * captions from the saved strings and live engine values, so the menu keeps no copy of them.
 */
#include "game/ui/PauseMenu.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/art/Palette.h"
#include "game/core/GameEssentials.h"
#include "game/ui/PauseKeys.h"
#include "game/ui/SoundHapticManager.h"
#include "game/ui/UiElements.h"

using namespace engine;

namespace {

// Dark text on light faces and white on the dark plate: both far above 4.5:1.
const Color kFace = Color::FromBytes(236, 240, 248);
const Color kInk = Color::FromBytes(20, 28, 56);
const Color kPlate = Color::FromBytes(24, 30, 52);

// A key that was never saved reads as on; any stored text other than "On" reads as off.
bool SwitchOn(const char* key) { return PlayerPrefs::GetString(key, "On") == "On"; }

std::string OnOff(bool on) { return on ? "ON" : "OFF"; }

}  // namespace

// Applies the saved volume and colours at start, long before the menu is opened. The clamp keeps a
// stored volume outside 0 to 1 from reaching the listener.
void PauseMenu::Awake() {
  instance = this;
  World::Current().Get<PauseKeys>();
  AudioListener::volume = std::clamp(PlayerPrefs::GetFloat(kVolumeKey, 1.0f), 0.0f, 1.0f);
  Palette::SetClearColors(PlayerPrefs::GetInt(kColorsKey, 0) == 1);
}

// Passes an empty caption to TextButton so that it adds no label of its own, then adds one in dark
// ink. The label exists even when the caption is empty, which Build relies on to find the texts it
// fills later.
Button* PauseMenu::AddButton(const std::string& name, Component* parent, float x, float y, float width,
                             const std::string& caption) {
  Button* button = UiElements::TextButton(name, parent, {{0.5f, 0.5f}, {x, y}, {width, 124}}, kFace, "", 0);
  // Plain faces: the rounded panel picture blurs when stretched this wide.
  if (auto* face = dynamic_cast<Image*>(button->targetGraphic.get())) face->sprite = nullptr;
  Text* label = UiElements::Label("Label", button, {{0.5f, 0.5f}, {0, 0}, {width - 20, 124}}, caption, 56,
                                  TextAnchor::MiddleCenter, kInk);
  (void)label;
  return button;
}

void PauseMenu::Build() {
  RectTransform* canvas = UiElements::Canvas("PauseMenu", 500);
  canvas_ = canvas->gameObject();
  DontDestroyOnLoad(canvas->gameObject());
  // A tap beside the panel resumes, as a tap on a phone's paused screen does.
  Image* shade = UiElements::Backdrop("Shade", canvas, Color(0, 0, 0, 0.55f));
  Button* beside = shade->gameObject()->AddComponent<Button>();
  beside->targetGraphic = shade;
  // Keeps the shade from changing tint once a tap has selected it.
  beside->colors.selectedColor = beside->colors.normalColor;
  // The canvas is kept across scene loads by itself, so every handler tests this reference before
  // using the menu.
  Ref<PauseMenu> self = this;
  beside->onClick.AddListener([self] {
    if (self) self->Close();
  });

  // The plate blocks presses; otherwise a tap between two buttons would reach the shade behind it
  // and resume the game.
  Image* plate = UiElements::Picture("Plate", canvas, {{0.5f, 0.5f}, {0, 0}, {920, 1450}}, kPlate, "", true);
  UiElements::Label("Title", plate, {{0.5f, 0.5f}, {0, 620}, {860, 140}}, "PAUSED", 110);
  float y = 455;
  const float step = 150;
  // Places a button at the current y and moves y down one step: Resume sits at 455, Sound at 305,
  // the volume line at 155, and so on to Quit at -595.
  auto row = [&](const std::string& name, const std::string& caption, auto action) {
    Button* b = AddButton(name, plate, 0, y, 760, caption);
    b->onClick.AddListener([self, action] {
      if (self) action(*self);
    });
    y -= step;
    return b;
  };
  row("Resume", "RESUME", [](PauseMenu& m) { m.Close(); });
  // The caption stays empty here because Refresh writes it before the canvas is shown.
  soundText_ = row("Sound", "", [](PauseMenu& m) { m.SwitchSound(); })->GetComponentInChildren<Text>();
  Button* down = AddButton("VolumeDown", plate, -320, y, 120, "-");
  Button* up = AddButton("VolumeUp", plate, 320, y, 120, "+");
  down->onClick.AddListener([self] {
    if (self) self->ChangeVolume(-1);
  });
  up->onClick.AddListener([self] {
    if (self) self->ChangeVolume(1);
  });
  volumeText_ = UiElements::Label("Volume", plate, {{0.5f, 0.5f}, {0, y}, {500, 124}}, "", 56);
  // The volume line was placed without the row helper, so it must move y itself or the next row
  // would cover it.
  y -= step;
  hapticText_ = row("Haptic", "", [](PauseMenu& m) { m.SwitchHaptic(); })->GetComponentInChildren<Text>();
  colorsText_ = row("Colours", "", [](PauseMenu& m) { m.SwitchColors(); })->GetComponentInChildren<Text>();
  fullScreenText_ =
      row("FullScreen", "", [](PauseMenu& m) { m.SwitchFullScreen(); })->GetComponentInChildren<Text>();
  row("Restart", "RESTART LEVEL", [](PauseMenu& m) { m.RestartLevel(); });
  row("Quit", "QUIT", [](PauseMenu& m) { m.QuitGame(); });
}

void PauseMenu::Refresh() {
  if (soundText_) soundText_->text = "SOUND: " + OnOff(SwitchOn("SoundState"));
  // Rounded, not cut, so a float just under a whole percent does not show one less.
  if (volumeText_)
    volumeText_->text = "VOLUME " + std::to_string(static_cast<int>(std::lround(AudioListener::volume * 100))) + "%";
  if (hapticText_) hapticText_->text = "VIBRATION: " + OnOff(SwitchOn("HapticState"));
  if (colorsText_) colorsText_->text = std::string("COLOURS: ") + (Palette::clearColorsOn() ? "CLEAR" : "DESIGN");
  if (fullScreenText_) fullScreenText_->text = "FULLSCREEN: " + OnOff(Screen::fullScreen);
}

void PauseMenu::Open() {
  if (open_) {
    Refresh();  // the window may have changed fullscreen meanwhile
    return;
  }
  // Build must come before Refresh, which skips texts that do not exist yet.
  if (!canvas_) Build();
  open_ = true;
  Refresh();
  canvas_->SetActive(true);
  World::Current().SetPaused(World::PauseReason::Menu, true);
  AudioListener::pause = true;
}

void PauseMenu::Close() {
  // Closing a closed menu leaves the pause and audio flags alone.
  if (!open_) return;
  open_ = false;
  if (GameObject* canvas = canvas_.get()) canvas->SetActive(false);
  World::Current().SetPaused(World::PauseReason::Menu, false);
  AudioListener::pause = false;
  // Drops the selection so that no button of the hidden menu stays selected.
  EventSystem::current().SetSelectedGameObject(nullptr);
}

void PauseMenu::SwitchSound() {
  const bool on = !SwitchOn("SoundState");
  PlayerPrefs::SetString("SoundState", on ? "On" : "Off");
  // The saved string alone silences nothing; the live source has to be muted or unmuted as well.
  if (SoundHapticManager* shm = GameEssentials::Sounds()) on ? shm->Audio_On() : shm->Audio_Off();
  Refresh();
}

// Snaps to whole tenths before stepping, so float error does not build up: 0.7 becomes 7, one step
// up gives 8, stored as 0.8. From 1.0 a step up gives 1.1, which the clamp returns to 1.0.
void PauseMenu::ChangeVolume(int steps) {
  const float tenths = std::round(AudioListener::volume / kVolumeStep) + static_cast<float>(steps);
  AudioListener::volume = std::clamp(tenths * kVolumeStep, 0.0f, 1.0f);
  PlayerPrefs::SetFloat(kVolumeKey, AudioListener::volume);
  Refresh();
}

void PauseMenu::SwitchHaptic() {
  PlayerPrefs::SetString("HapticState", SwitchOn("HapticState") ? "Off" : "On");
  Refresh();
}

void PauseMenu::SwitchColors() {
  Palette::SetClearColors(!Palette::clearColorsOn());
  PlayerPrefs::SetInt(kColorsKey, Palette::clearColorsOn() ? 1 : 0);
  Refresh();
}

void PauseMenu::SwitchFullScreen() {
  Screen::fullScreen = !Screen::fullScreen;
  Refresh();
}

void PauseMenu::RestartLevel() {
  // Closes first, so the pause and the audio hold are lifted before the scene is loaded.
  Close();
  SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex);
}

void PauseMenu::QuitGame() {
  Close();
  Application::Quit();
}

// Looks only directly under the plate, and gives null while the menu is closed even if its canvas
// is already built.
Button* PauseMenu::ButtonNamed(const std::string& name) const {
  GameObject* canvas = canvas_.get();
  if (!open_ || !canvas) return nullptr;
  Transform* found = canvas->transform()->Find("Plate/" + name);
  return found ? found->gameObject()->GetComponent<Button>() : nullptr;
}
