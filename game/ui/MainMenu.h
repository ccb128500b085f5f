#pragma once
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

// The first scene's controller: applies the saved sound and haptic switches, fills the loading bar,
// fades out and loads the level the player has reached (1 s + 1 s + 0.27 s). It also carries the
// two switches and the privacy-policy link.
class MainMenu : public engine::Behaviour {
 public:
  // Methods and sequences called by name (delayed calls, animation events, other components).
  static constexpr const char* kLoadSavedScene = "LoadSavedScene";

  static constexpr float LoadDelay = 0.27f;

  engine::Ref<engine::Image> soundImg;
  engine::Ref<engine::Image> soundImgOff;
  engine::Ref<engine::Image> hapticImg;
  engine::Ref<engine::Image> hapticImgOff;
  std::array<engine::Color, 6> allcolors = {engine::Color::red(),   engine::Color::black(),
                                            engine::Color(0, 0, 1), engine::Color::yellow(),
                                            engine::Color(1, 0, 1), engine::Color::green()};
  engine::Ref<engine::Image> Progress;
  engine::Ref<engine::Image> FadedImage;
  // The two switches and the privacy link; the menu binds what they do.
  engine::Ref<engine::Button> soundButton, hapticButton, privacyButton;

  MainMenu();
  void Awake() override;
  void Start() override;

  void Play();
  void LoadSavedScene();
  void AudioFunction();
  void HapticFunction();
  void PrivacyPolicy();
  void SwitchColor();

  void DefaultAudioFunction();
  void DefaultHapticFunction();
  void OnCompleteProgress();

 private:
  int count = 0;
};
