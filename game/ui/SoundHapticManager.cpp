/*
 * Routes every named effect through PlaySound, the one place where a missing clip or source is
 * ignored, so callers need no checks. Muting acts on the shared source and leaves vibration, which
 * goes through Haptics, untouched.
 */
#include "game/ui/SoundHapticManager.h"

#include <string>

#include "engine/platform/Log.h"
#include "game/ui/Haptics.h"

void SoundHapticManager::Awake() {
  instance = this;
  // A source assigned beforehand wins; the object's own is only the fallback.
  if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
}

void SoundHapticManager::PlaySound(const std::shared_ptr<engine::AudioClip>& clip) {
  if (!clip || !audioSource) return;
  audioSource->PlayOneShot(clip);
}

void SoundHapticManager::PlayLevelCompleteSound() { PlaySound(levelComplete); }
void SoundHapticManager::PlayLevelFailSound() { PlaySound(levelFail); }
void SoundHapticManager::PlayConfettiBlastSound() { PlaySound(confettinBlast); }
void SoundHapticManager::PlayPunchingSound() { PlaySound(punching); }
void SoundHapticManager::PlayKickingSound() { PlaySound(kicking); }
void SoundHapticManager::PlayDiamondCollectingSound() { PlaySound(diamondCollecting); }
void SoundHapticManager::PlayCollectingHumanSound() { PlaySound(collectingHuman); }
void SoundHapticManager::PlayPowerUpSound() { PlaySound(powerUp); }
void SoundHapticManager::PlayPowerDownSound() { PlaySound(powerDown); }
void SoundHapticManager::PlayColorChangeSound() { PlaySound(colorChange); }
void SoundHapticManager::PlayPowerIncreaseSound() { PlaySound(powerIncrease); }
void SoundHapticManager::PlayBellHit() { PlaySound(bellHit); }
void SoundHapticManager::PlayWallBreak() { PlaySound(wallBreak); }
void SoundHapticManager::PlayButtonHit() { PlaySound(buttonHit); }
void SoundHapticManager::CountScore() { PlaySound(countScore); }
void SoundHapticManager::FootStep() { PlaySound(footStep); }

// The grade is an index into the clip list. With three clips, 0 to 2 play, while -1 or 3 only logs
// a warning. Negatives are refused before the cast to an unsigned index, which would turn them
// into huge numbers.
void SoundHapticManager::PlayFinishBar(int grade) {
  if (grade < 0 || grade >= static_cast<int>(m_ClipLevel.size())) {
    engine::Log::Warning("PlayFinishBar: no grade clip " + std::to_string(grade));
    return;
  }
  PlaySound(m_ClipLevel[static_cast<size_t>(grade)]);
}

// Changes only the live source; saving the choice is left to the caller, as PauseMenu does.
void SoundHapticManager::Audio_On() {
  if (audioSource) audioSource->mute = false;
}

void SoundHapticManager::Audio_Off() {
  if (audioSource) audioSource->mute = true;
}

void SoundHapticManager::Vibrate() { Haptics::Tap(); }
