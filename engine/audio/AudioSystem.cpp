/*
 * Tracks each sound in progress as a voice whose position advances by unscaled time, so its end
 * does not depend on a device source. Start adds a voice and records the play. OnLateFrame then
 * moves, loops or drops the voices, and Sync sends the device just the values that differ from
 * those last applied. Drop gives the device source back and erases the voice, which shifts the
 * later indices.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioNames.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

void AudioSystem::SetDeviceEnabled(bool enabled) { AudioDevice::SetEnabled(enabled); }
bool AudioSystem::deviceEnabled() { return AudioDevice::enabled(); }
bool AudioSystem::deviceOpen() { return AudioDevice::Instance().isOpen(); }

// The record and the voices get their full storage now, so a sound in the middle of a run allocates
// nothing for them.
AudioSystem::AudioSystem() {
  plays_.reserve(kMaxRecords);
  voices_.reserve(2 * AudioDevice::kPoolSize);
}

AudioSystem::~AudioSystem() {
  AudioDevice& device = AudioDevice::Instance();
  for (const Voice& v : voices_) device.Release(v.deviceVoice);
}

float AudioSystem::GainOf(const AudioSource& source, float volumeScale) {
  // Only the volume is capped at 1; the scale is just kept from going negative, so volume 0.8 with
  // scale 2 gives 1.6.
  return source.mute ? 0.0f : std::clamp(source.volume, 0.0f, 1.0f) * std::max(volumeScale, 0.0f);
}

void AudioSystem::Record(const AudioSource& source, const AudioClip& clip, float volumeScale, bool oneShot) {
  // At 4096 plays the first 2048 go in one step, so shifting the rest is paid for once in 2048
  // plays and the reserved storage is never outgrown.
  if (plays_.size() >= kMaxRecords) plays_.erase(plays_.begin(), plays_.begin() + kMaxRecords / 2);
  AudioPlay p;
  p.clipName = AudioNames::Keep(clip.name());
  p.sourceName = AudioNames::Keep(source.gameObject()->name);
  // Leaves mute out, unlike GainOf: the record keeps the volume asked for, and mute shows in
  // audible alone.
  p.volume = std::clamp(source.volume, 0.0f, 1.0f) * std::max(volumeScale, 0.0f);
  p.time = Time::time;
  p.frame = Time::frameCount;
  p.oneShot = oneShot;
  p.audible = !source.mute && p.volume > 0;
  plays_.push_back(std::move(p));
}

void AudioSystem::Start(AudioSource& source, const std::shared_ptr<AudioClip>& clip, float volumeScale,
                        bool oneShot) {
  if (!clip) return;
  // Goes backwards because Drop shifts the voices behind the index; the source's one-shots play
  // on.
  if (!oneShot)
    for (size_t i = voices_.size(); i-- > 0;)
      if (!voices_[i].oneShot && voices_[i].source.get() == &source) Drop(i);
  Voice v;
  v.source = &source;
  v.clip = clip;
  v.volumeScale = volumeScale;
  v.oneShot = oneShot;
  AudioDevice& device = AudioDevice::Instance();
  if (device.Ready()) {
    // When the pool is used up this is -1: the voice keeps its timing but gets no source later,
    // even if one comes free.
    v.deviceVoice = device.Acquire();
    v.appliedGain = GainOf(source, volumeScale);
    v.appliedPitch = source.pitch;
    v.appliedLoop = !oneShot && source.loop;
    device.Start(v.deviceVoice, clip, v.appliedGain, v.appliedPitch, v.appliedLoop, AudioListener::pause);
  }
  voices_.push_back(std::move(v));
  Record(source, *clip, volumeScale, oneShot);
}

void AudioSystem::Drop(size_t index) {
  AudioDevice::Instance().Release(voices_[index].deviceVoice);
  voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(index));
}

void AudioSystem::StopSource(const AudioSource& source) {
  for (size_t i = voices_.size(); i-- > 0;)
    if (voices_[i].source.get() == &source || !voices_[i].source) Drop(i);
}

bool AudioSystem::IsPlaying(const AudioSource& source) const {
  return std::any_of(voices_.begin(), voices_.end(),
                     [&](const Voice& v) { return v.source.get() == &source; });
}

size_t AudioSystem::CountSounded(const std::string& clipName) const {
  return static_cast<size_t>(std::count_if(
      plays_.begin(), plays_.end(), [&](const AudioPlay& p) { return p.audible && p.clipName == clipName; }));
}

void AudioSystem::Sync(Voice& v, bool pauseChanged, bool paused) {
  if (v.deviceVoice < 0) return;
  AudioDevice& device = AudioDevice::Instance();
  // Needs a source that still exists; OnLateFrame drops the other voices before it calls this.
  const AudioSource& source = *v.source;
  const float gain = GainOf(source, v.volumeScale);
  if (gain != v.appliedGain) device.SetGain(v.deviceVoice, v.appliedGain = gain);
  if (source.pitch != v.appliedPitch) device.SetPitch(v.deviceVoice, v.appliedPitch = source.pitch);
  const bool loop = !v.oneShot && source.loop;
  if (loop != v.appliedLoop) device.SetLooping(v.deviceVoice, v.appliedLoop = loop);
  if (pauseChanged) device.SetPaused(v.deviceVoice, paused);
}

void AudioSystem::OnLateFrame() {
  const bool paused = AudioListener::pause;
  const bool pauseChanged = paused != appliedPause_;
  appliedPause_ = paused;
  // The applied volume starts at -1, so the first late frame with an open device sends the real
  // one.
  if (AudioListener::volume != appliedListenerVolume_ && AudioDevice::Instance().isOpen()) {
    appliedListenerVolume_ = AudioListener::volume;
    AudioDevice::Instance().SetListenerGain(appliedListenerVolume_);
  }
  const double dt = Time::unscaledDeltaTime;
  for (size_t i = 0; i < voices_.size();) {
    Voice& v = voices_[i];
    const AudioSource* source = v.source.get();
    bool keep = source && source->isLive();
    if (keep && !paused) {
      // Skips the frame in which the sound started, as dt covers time before it.
      if (v.fresh)
        v.fresh = false;
      else
        v.position += dt * std::max(source->pitch, 0.0f);
      const double length = v.clip->length();
      if (v.position >= length) {
        // Carries the overshoot into the next round: at 2.3 s in a 2 s clip, fmod gives 0.3. A
        // length of 0 would give NaN, so such a clip ends instead.
        if (!v.oneShot && source->loop && length > 0)
          v.position = std::fmod(v.position, length);
        else
          keep = false;
      }
    }
    if (!keep) {
      Drop(i);
      continue;
    }
    Sync(v, pauseChanged, paused);
    ++i;
  }
}

}  // namespace engine
