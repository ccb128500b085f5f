#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

// Tests reach the hooks below through their friend TestAccess (tests/support), not through this API.
struct TestAccess;

namespace engine {

class AudioClip;

// The sound output, OpenAL Soft underneath: one device per process, opened on the first sound and
// only if enabled. With it disabled (headless runs, tests) or with no device to open, every call
// here is a no-op and the log says once that the game runs silently. A fixed pool of sources is
// reused; each clip's samples are uploaded once. Voices are small indices into the pool.
class AudioDevice {
 public:
  static constexpr int kPoolSize = 16;

  static AudioDevice& Instance();
  // Takes effect for the next opening; disabling closes an open device.
  static void SetEnabled(bool enabled);
  static bool enabled() { return enabled_; }

  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // Opens the device on first call; false when there is none to use.
  bool Ready();
  bool isOpen() const { return context_ != nullptr; }

  // A free pooled source, or -1 when all are busy (the sound then stays silent).
  int Acquire();
  void Release(int voice);
  void Start(int voice, const std::shared_ptr<const AudioClip>& clip, float gain, float pitch, bool loop,
             bool paused);
  void SetGain(int voice, float gain);
  void SetPitch(int voice, float pitch);
  void SetLooping(int voice, bool loop);
  void SetPaused(int voice, bool paused);
  void SetListenerGain(float gain);

 private:
  friend struct ::TestAccess;
  // Closes the device and lets the silent-run notice be said again.
  static void Reset();

  AudioDevice() = default;
  void Open();
  void Close();
  void AnnounceSilence(const char* why);
  unsigned BufferFor(const std::shared_ptr<const AudioClip>& clip);
  bool Valid(int voice) const { return isOpen() && voice >= 0 && voice < static_cast<int>(sources_.size()); }

  struct CachedBuffer {
    std::weak_ptr<const AudioClip> clip;
    unsigned buffer;
  };

  static inline bool enabled_ = true;
  void* device_ = nullptr;   // ALCdevice
  void* context_ = nullptr;  // ALCcontext
  std::vector<unsigned> sources_;
  std::vector<bool> busy_;
  std::unordered_map<uint64_t, CachedBuffer> buffers_;
  bool tried_ = false;
  bool announced_ = false;
};

}  // namespace engine
