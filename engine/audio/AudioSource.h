#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

// Plays clips. Play restarts the source's own clip; PlayOneShot adds a sound that overlaps
// whatever already plays. Volume, pitch and mute act at once on everything the source is playing,
// one-shots included, so a muted source stays silent (its plays are still recorded, as inaudible).
// isPlaying is true while any of its sounds plays. Stop, disabling the source or deactivating its
// object stops them all; a disabled source does not play. Sound runs on unscaled time: slow motion
// does not stretch it; AudioListener::pause holds it.
class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  float volume = 1;  // 0 to 1
  float pitch = 1;   // playback rate; below 0 counts as 0
  bool mute = false;
  bool loop = false;  // for the source's own clip, not for one-shots
  bool playOnAwake = true;

  void Play();
  void Stop();
  void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);
  bool isPlaying() const;

 protected:
  void EngineBecameLive() override;
  void EngineBecameDormant() override;

 private:
  bool Playable(const char* call) const;
};

}  // namespace engine
