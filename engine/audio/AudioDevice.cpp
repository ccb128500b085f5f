/*
 * Plays clips through a fixed pool of OpenAL sources, opened on first need. Ready opens the
 * device, Acquire hands out a source's index as a voice, Start puts a clip on it, and Release
 * gives it back. Sample data is uploaded once per clip id and kept in a cache that holds clips
 * weakly. Without a device the game goes on silently.
 */
#include "engine/audio/AudioDevice.h"

#include <al.h>
#include <alc.h>

#include <algorithm>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

ALCdevice* AsDevice(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* AsContext(void* p) { return static_cast<ALCcontext*>(p); }
// OpenAL wants a pitch above zero; a stopped-still pitch is kept just above it.
float DevicePitch(float pitch) { return std::max(pitch, 0.01f); }

}  // namespace

AudioDevice& AudioDevice::Instance() {
  static AudioDevice device;
  return device;
}

AudioDevice::~AudioDevice() { Close(); }

// A change closes the device and forgets the earlier attempt, so after enabling, the next Ready
// tries to open it afresh.
void AudioDevice::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  AudioDevice& device = Instance();
  device.Close();
  device.tried_ = false;
}

// Unlike SetEnabled, this also lets the silence message be logged once more.
void AudioDevice::Reset() {
  AudioDevice& device = Instance();
  device.Close();
  device.tried_ = false;
  device.announced_ = false;
}

void AudioDevice::AnnounceSilence(const char* why) {
  if (announced_) return;
  announced_ = true;
  Log::Info(std::string("Audio: ") + why + "; the game runs silently.");
}

bool AudioDevice::Ready() {
  if (isOpen()) return true;
  if (!enabled_) {
    AnnounceSilence("the sound device is off for this run");
    return false;
  }
  // A failed open is remembered, so frequent calls do not probe the hardware again.
  if (!tried_) {
    tried_ = true;
    Open();
  }
  if (!isOpen()) AnnounceSilence("no sound device could be opened");
  return isOpen();
}

// The members are set only after every step has succeeded; each failure undoes what came before
// it, leaving the device closed.
void AudioDevice::Open() {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) return;
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return;
  }
  // Reading the error clears it, so the check below sees only what alGenSources reports.
  alGetError();
  std::vector<ALuint> sources(kPoolSize);
  alGenSources(kPoolSize, sources.data());
  if (alGetError() != AL_NO_ERROR) {
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
    return;
  }
  for (ALuint s : sources) alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);  // every sound is 2D
  sources_.assign(sources.begin(), sources.end());
  busy_.assign(sources_.size(), false);
  device_ = device;
  context_ = context;
  const char* deviceName = alcGetString(device, ALC_DEVICE_SPECIFIER);
  Log::Info(std::string("Audio: playing on '") + (deviceName ? deviceName : "default") + "'.");
}

void AudioDevice::Close() {
  if (!context_) return;
  // Sources go before buffers, because OpenAL refuses to delete a buffer that is still attached to
  // one. The context is likewise made non-current before it is destroyed, and the device is closed
  // last.
  for (ALuint s : sources_) {
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, 0);
  }
  alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
  for (auto& [id, cached] : buffers_) alDeleteBuffers(1, &cached.buffer);
  buffers_.clear();
  sources_.clear();
  busy_.clear();
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(AsContext(context_));
  alcCloseDevice(AsDevice(device_));
  context_ = nullptr;
  device_ = nullptr;
}

// Takes the lowest free source. When all are busy it returns -1 rather than cutting off a sound.
int AudioDevice::Acquire() {
  if (!isOpen()) return -1;
  for (size_t i = 0; i < busy_.size(); ++i)
    if (!busy_[i]) {
      busy_[i] = true;
      return static_cast<int>(i);
    }
  return -1;
}

void AudioDevice::Release(int voice) {
  if (!Valid(voice)) return;
  const ALuint s = sources_[static_cast<size_t>(voice)];
  alSourceStop(s);
  alSourcei(s, AL_BUFFER, 0);  // so the clip's buffer can go when the clip does
  busy_[static_cast<size_t>(voice)] = false;
}

// Returns 0 when there is nothing to play. The sweep for vanished clips runs only on a cache miss,
// so replaying a known clip costs one lookup.
unsigned AudioDevice::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
  if (auto it = buffers_.find(clip->id()); it != buffers_.end()) return it->second.buffer;
  // Buffers of clips that are gone are free: a voice holds its clip for as long as it plays.
  for (auto it = buffers_.begin(); it != buffers_.end();) {
    if (it->second.clip.expired()) {
      alDeleteBuffers(1, &it->second.buffer);
      it = buffers_.erase(it);
    } else {
      ++it;
    }
  }
  if (clip->data().empty()) return 0;
  alGetError();
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  const ALenum format = clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  alBufferData(buffer, format, clip->data().data(),
               static_cast<ALsizei>(clip->data().size() * sizeof(int16_t)), clip->frequency());
  // A failed upload is not cached, so the next Start of this clip tries again.
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    Log::Warning("Audio: clip '" + clip->name() + "' could not be uploaded.");
    return 0;
  }
  buffers_[clip->id()] = CachedBuffer{clip, buffer};
  return buffer;
}

void AudioDevice::Start(int voice, const std::shared_ptr<const AudioClip>& clip, float gain, float pitch,
                        bool loop, bool paused) {
  if (!Valid(voice) || !clip) return;
  const ALuint buffer = BufferFor(clip);
  // Without a buffer the source is left untouched, and the voice stays taken until Release.
  if (!buffer) return;
  const ALuint s = sources_[static_cast<size_t>(voice)];
  // OpenAL rejects a new buffer on a source that is playing or paused, so it is stopped first.
  alSourceStop(s);
  alSourcei(s, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcef(s, AL_GAIN, gain);
  alSourcef(s, AL_PITCH, DevicePitch(pitch));
  alSourcei(s, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  alSourcePlay(s);
  // Playing and then pausing puts the source in the paused state, the only one from which
  // SetPaused will resume it.
  if (paused) alSourcePause(s);
}

void AudioDevice::SetGain(int voice, float gain) {
  if (Valid(voice)) alSourcef(sources_[static_cast<size_t>(voice)], AL_GAIN, gain);
}

void AudioDevice::SetPitch(int voice, float pitch) {
  if (Valid(voice)) alSourcef(sources_[static_cast<size_t>(voice)], AL_PITCH, DevicePitch(pitch));
}

void AudioDevice::SetLooping(int voice, bool loop) {
  if (Valid(voice)) alSourcei(sources_[static_cast<size_t>(voice)], AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

// Acts only on a matching state. Playing a source that has finished would start it over, and so
// would playing one already running.
void AudioDevice::SetPaused(int voice, bool paused) {
  if (!Valid(voice)) return;
  const ALuint s = sources_[static_cast<size_t>(voice)];
  ALint state = 0;
  alGetSourcei(s, AL_SOURCE_STATE, &state);
  if (paused && state == AL_PLAYING) alSourcePause(s);
  if (!paused && state == AL_PAUSED) alSourcePlay(s);
}

// Has no effect while the device is closed, and the value is not kept for a later open.
void AudioDevice::SetListenerGain(float gain) {
  if (isOpen()) alListenerf(AL_GAIN, std::max(gain, 0.0f));
}

}  // namespace engine
