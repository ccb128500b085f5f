#pragma once
// engine/audio: clips, sources and the listener on OpenAL Soft; silent when there is no device.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioPlay.h"
#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"

namespace engine {

class AudioClip;
class AudioSource;

// The world's sounds: what each source is playing, kept in step with the sound device after
// LateUpdate each frame (play position, volume, pitch, the listener's pause and volume), and a
// record of every play. Without a device the same bookkeeping runs silently, so isPlaying, the
// record and the timing are the same in a headless run. Voices beyond the device's pool play
// silently.
class AudioSystem : public Subsystem {
 public:
  static constexpr SubsystemOrder kFrameOrder = SubsystemOrder::Audio;
  AudioSystem();
  ~AudioSystem() override;

  // Before the first sound: false keeps the device closed (headless runs, tests). The log says once
  // per process that the game runs silently, for this or for want of a device.
  static void SetDeviceEnabled(bool enabled);
  static bool deviceEnabled();
  static bool deviceOpen();

  // Called by AudioSource. A source's own clip replaces its previous one; one-shots add up.
  void Start(AudioSource& source, const std::shared_ptr<AudioClip>& clip, float volumeScale, bool oneShot);
  void StopSource(const AudioSource& source);
  bool IsPlaying(const AudioSource& source) const;
  int voiceCount() const { return static_cast<int>(voices_.size()); }

  // The record, oldest first; the oldest half is dropped once it holds kMaxRecords plays.
  static constexpr size_t kMaxRecords = 4096;
  const std::vector<AudioPlay>& plays() const { return plays_; }
  // Plays of the clip that sounded (audible ones).
  size_t CountSounded(const std::string& clipName) const;
  bool Sounded(const std::string& clipName) const { return CountSounded(clipName) > 0; }
  void ClearPlays() { plays_.clear(); }

  void OnLateFrame() override;

 private:
  struct Voice {
    Ref<AudioSource> source;
    std::shared_ptr<AudioClip> clip;
    float volumeScale = 1;
    bool oneShot = false;
    bool fresh = true;    // started this frame: its time starts counting next frame
    double position = 0;  // seconds into the clip
    int deviceVoice = -1;
    float appliedGain = -1;
    float appliedPitch = -1;
    bool appliedLoop = false;
  };

  static float GainOf(const AudioSource& source, float volumeScale);
  void Record(const AudioSource& source, const AudioClip& clip, float volumeScale, bool oneShot);
  void Sync(Voice& v, bool pauseChanged, bool paused);
  void Drop(size_t index);

  std::vector<Voice> voices_;
  std::vector<AudioPlay> plays_;
  bool appliedPause_ = false;
  float appliedListenerVolume_ = -1;
};

}  // namespace engine
