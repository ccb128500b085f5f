#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A sound held in memory as interleaved 16-bit samples (one or two channels). Clips are made by
// code at start-up and never change, so a device uploads each one once.
class AudioClip {
 public:
  AudioClip(std::string clipName, int sampleRate, int channelCount, std::vector<int16_t> interleaved);
  // Samples in [-1, 1]; values outside are clipped.
  AudioClip(std::string clipName, int sampleRate, int channelCount, const std::vector<float>& interleaved);

  const std::string& name() const { return name_; }
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }
  // Sample frames (samples per channel).
  int samples() const { return channels_ > 0 ? static_cast<int>(data_.size()) / channels_ : 0; }
  float length() const { return frequency_ > 0 ? static_cast<float>(samples()) / frequency_ : 0.0f; }
  const std::vector<int16_t>& data() const { return data_; }
  // Unique for the life of the process, unlike an address, so caches keyed by it never mix clips up.
  uint64_t id() const { return id_; }

 private:
  void Validate();

  std::string name_;
  int frequency_;
  int channels_;
  std::vector<int16_t> data_;
  uint64_t id_;
};

}  // namespace engine
