#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

// Plays every sound effect of the game as one-shots on a single source, so effects overlap; the
// menu's sound switch mutes that source. Lives on the long-lived services object.
class SoundHapticManager : public engine::Behaviour {
 public:
  static inline engine::Ref<SoundHapticManager> instance;

  engine::Ref<engine::AudioSource> audioSource;  // taken from this object when left unset
  // The clips; one left empty plays nothing.
  std::shared_ptr<engine::AudioClip> levelComplete;
  std::shared_ptr<engine::AudioClip> levelFail;
  std::shared_ptr<engine::AudioClip> confettinBlast;
  std::shared_ptr<engine::AudioClip> punching;
  std::shared_ptr<engine::AudioClip> kicking;
  std::shared_ptr<engine::AudioClip> diamondCollecting;
  std::shared_ptr<engine::AudioClip> collectingHuman;
  std::shared_ptr<engine::AudioClip> powerUp;
  std::shared_ptr<engine::AudioClip> powerDown;
  std::shared_ptr<engine::AudioClip> colorChange;
  std::shared_ptr<engine::AudioClip> powerIncrease;
  std::shared_ptr<engine::AudioClip> bellHit;
  std::shared_ptr<engine::AudioClip> wallBreak;
  std::shared_ptr<engine::AudioClip> buttonHit;
  std::shared_ptr<engine::AudioClip> countScore;
  std::shared_ptr<engine::AudioClip> footStep;
  std::vector<std::shared_ptr<engine::AudioClip>> m_ClipLevel;  // grades: 0 "Perfect", 1 "Greate", 2 "Bad"

  void Awake() override;

  void PlayLevelCompleteSound();
  void PlayLevelFailSound();
  void PlayConfettiBlastSound();
  void PlayPunchingSound();
  void PlayKickingSound();
  void PlayDiamondCollectingSound();
  void PlayCollectingHumanSound();
  void PlayPowerUpSound();
  void PlayPowerDownSound();
  void PlayColorChangeSound();
  void PlayPowerIncreaseSound();
  void PlayBellHit();
  void PlayWallBreak();
  void PlayButtonHit();
  void CountScore();
  void FootStep();
  void PlayFinishBar(int grade);
  void PlaySound(const std::shared_ptr<engine::AudioClip>& clip);

  void Audio_On();
  void Audio_Off();

  // Upgrades bought, the hero hit or killed: a short tap through Haptics, so the switch holds.
  void Vibrate();
};
