#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// The pause menu over a paused game, opened with Esc (a pad's start button arrives as Esc) or when
// the window goes to the background: resume, the sound switch and volume, the vibration switch (the
// same saved "SoundState" and "HapticState" as the main menu), the colour-vision colours, fullscreen,
// restart the level, quit.
// While it is open no game time passes and every sound holds; only Resume, Esc again or a tap beside
// the panel lets the run go on. Lives on the long-lived services object; its canvas is made the
// first time it opens, so a game that never pauses has none.
class PauseMenu : public engine::Behaviour {
 public:
  static inline engine::Ref<PauseMenu> instance;
  // The saved master volume, 0 to 1, in steps of kVolumeStep.
  static constexpr const char* kVolumeKey = "SoundVolume";
  static constexpr float kVolumeStep = 0.1f;
  // The colour-vision mode, 1 when on; it shows from the next level built (Restart shows it at once).
  static constexpr const char* kColorsKey = "ColorVision";

  void Awake() override;

  bool isOpen() const { return open_; }
  void Open();
  void Close();
  void Toggle() { open_ ? Close() : Open(); }

  // What the menu's buttons do.
  void SwitchSound();
  void ChangeVolume(int steps);
  void SwitchHaptic();
  void SwitchColors();
  void SwitchFullScreen();
  void RestartLevel();
  void QuitGame();

  // The named button of the open menu ("Resume", "Sound", "VolumeDown", "VolumeUp", "Haptic",
  // "Colours", "FullScreen", "Restart", "Quit"), or null: for tests and the autopilot.
  engine::Button* ButtonNamed(const std::string& name) const;

 private:
  void Build();
  void Refresh();
  engine::Button* AddButton(const std::string& name, engine::Component* parent, float x, float y, float width,
                            const std::string& caption);

  engine::Ref<engine::GameObject> canvas_;
  engine::Ref<engine::Text> soundText_, volumeText_, hapticText_, colorsText_, fullScreenText_;
  bool open_ = false;
};
