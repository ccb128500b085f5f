/*
 * Chains the start-up of the game through callbacks and binds the menu's buttons. Start applies
 * the stored switches and fills the bar; its completion starts the fade, whose completion calls
 * Play, which schedules the load by name. Each link starts the next, so Progress and FadedImage
 * must both be assigned for the level to load by itself. The switches live in PlayerPrefs as "On"
 * or "Off", and a key not yet written counts as "On".
 */
#include "game/ui/MainMenu.h"

#include "engine/core/Required.h"
#include "engine/platform/Application.h"
#include "engine/platform/Settings.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/DOTween.h"
#include "game/core/GameEssentials.h"
#include "game/ui/SceneLoader.h"
#include "game/ui/SoundHapticManager.h"

using namespace engine;

namespace {

void Show(Image* image, bool value) {
  if (image) image->gameObject()->SetActive(value);
}

}  // namespace

MainMenu::MainMenu() {
  // Play's delayed call looks the method up by this name.
  RegisterMethod(kLoadSavedScene, [this] { LoadSavedScene(); });
}

void MainMenu::Awake() {
  using engine::Required;
  if (auto* b = Required::Get(soundButton, "MainMenu", "soundButton")) b->onClick.AddListener(this, [this] { AudioFunction(); });
  if (auto* b = Required::Get(hapticButton, "MainMenu", "hapticButton")) b->onClick.AddListener(this, [this] { HapticFunction(); });
  if (auto* b = Required::Get(privacyButton, "MainMenu", "privacyButton")) b->onClick.AddListener(this, [this] { PrivacyPolicy(); });
}

void MainMenu::Start() {
  DefaultAudioFunction();
  DefaultHapticFunction();
  if (Image* bar = Progress.get()) {
    // The tween can finish after the menu is destroyed, so its callback tests a Ref instead of
    // using this directly.
    Ref<MainMenu> self = this;
    bar->DOFillAmount(1.0f, 1.0f).OnComplete([self] {
      if (self) self->OnCompleteProgress();
    });
  }
}

void MainMenu::DefaultAudioFunction() {
  SoundHapticManager* shm = GameEssentials::Sounds();
  const bool on = PlayerPrefs::GetString("SoundState", "On") == "On";
  // The "off" image is the one toggled, so it is active exactly when the sound is not on.
  Show(soundImgOff.get(), !on);
  // The icon above is set even without a sound manager, so it still shows the stored choice.
  if (shm) on ? shm->Audio_On() : shm->Audio_Off();
}

void MainMenu::DefaultHapticFunction() {
  // No device call is needed here, since Haptics looks at the switch itself at each request.
  Show(hapticImgOff.get(), PlayerPrefs::GetString("HapticState", "On") != "On");
}

void MainMenu::OnCompleteProgress() {
  if (Image* fade = FadedImage.get()) {
    Ref<MainMenu> self = this;
    fade->DOFade(1.0f, 1.0f).OnComplete([self] {
      if (self) self->Play();
    });
  }
}

void MainMenu::Play() { Invoke(kLoadSavedScene, LoadDelay); }

void MainMenu::LoadSavedScene() { SceneLoader::Load(SceneLoader::NextLevelSceneName()); }

void MainMenu::AudioFunction() {
  SoundHapticManager* shm = GameEssentials::Sounds();
  // Any value other than "On" counts as off, so the first press on an unexpected value turns the
  // sound on.
  if (PlayerPrefs::GetString("SoundState", "On") != "On") {
    PlayerPrefs::SetString("SoundState", "On");
    Show(soundImgOff.get(), false);
    if (shm) shm->Audio_On();
  } else {
    PlayerPrefs::SetString("SoundState", "Off");
    Show(soundImgOff.get(), true);
    if (shm) shm->Audio_Off();
  }
}

void MainMenu::HapticFunction() {
  if (PlayerPrefs::GetString("HapticState", "On") != "On") {
    PlayerPrefs::SetString("HapticState", "On");
    Show(hapticImgOff.get(), false);
  } else {
    PlayerPrefs::SetString("HapticState", "Off");
    Show(hapticImgOff.get(), true);
  }
}

void MainMenu::PrivacyPolicy() { Application::OpenURL(Settings::GetString("links.privacyPolicyUrl")); }

// The index wraps to 1, not 0: with six colours it runs 0, 1, 2, 3, 4, 5, 1, because 5 + 1 reaches
// the size. Zero is therefore just the starting value.
void MainMenu::SwitchColor() { count = count + 1 >= static_cast<int>(allcolors.size()) ? 1 : count + 1; }
