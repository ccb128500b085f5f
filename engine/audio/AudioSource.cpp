/*
 * Passes a source's play, stop and query requests to the current world's AudioSystem, which holds
 * all the playing state. Going live starts the source's own clip if playOnAwake is set, and going
 * dormant stops all its sounds.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioNames.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"

namespace engine {

bool AudioSource::Playable(const char* call) const {
  if (isLive()) return true;
  Log::Warning(std::string(call) + ": can not play a disabled audio source on '" + gameObject()->name + "'.");
  return false;
}

void AudioSource::Play() {
  // A disabled source warns even without a clip; a live one without a clip does nothing.
  if (!Playable("Play") || !clip) return;
  World::Current().Get<AudioSystem>().Start(*this, clip, 1.0f, false);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
  if (!oneShot) {
    Log::Warning("PlayOneShot was called with no clip on '" + gameObject()->name + "'.");
    return;
  }
  if (!Playable("PlayOneShot")) return;
  World::Current().Get<AudioSystem>().Start(*this, oneShot, volumeScale, true);
}

void AudioSource::Stop() {
  // With no audio system nothing can be playing, so there is nothing to stop.
  if (auto* system = World::Current().Find<AudioSystem>()) system->StopSource(*this);
}

bool AudioSource::isPlaying() const {
  const auto* system = World::Current().Find<AudioSystem>();
  return system && system->IsPlaying(*this);
}

void AudioSource::EngineBecameLive() {
  AudioNames::Keep(gameObject()->name);  // for the record of its plays
  if (playOnAwake && clip) Play();
}

void AudioSource::EngineBecameDormant() { Stop(); }

}  // namespace engine
