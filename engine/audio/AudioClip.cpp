/*
 * Turns samples into a clip that is either playable or empty. Both constructors store 16-bit data,
 * take a fresh id and end in Validate, so the rest of the audio code need not check the format
 * again.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/audio/AudioNames.h"
#include "engine/platform/Log.h"

namespace engine {

static uint64_t NextClipId() {
  static std::atomic<uint64_t> next{1};
  return next++;
}

AudioClip::AudioClip(std::string clipName, int sampleRate, int channelCount, std::vector<int16_t> interleaved)
    : name_(std::move(clipName)),
      frequency_(sampleRate),
      channels_(channelCount),
      data_(std::move(interleaved)),
      id_(NextClipId()) {
  AudioNames::Keep(name_);
  Validate();
}

AudioClip::AudioClip(std::string clipName, int sampleRate, int channelCount,
                     const std::vector<float>& interleaved)
    : name_(std::move(clipName)), frequency_(sampleRate), channels_(channelCount), id_(NextClipId()) {
  AudioNames::Keep(name_);
  data_.reserve(interleaved.size());
  // Scaling by 32767 keeps both signs symmetric: 1 becomes 32767, -1 becomes -32767, and 0.5 gives
  // 16383.5, rounded to 16384.
  for (float s : interleaved)
    data_.push_back(static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)));
  Validate();
}

void AudioClip::Validate() {
  // The channel test comes first, so the remainder is never taken by zero. No samples at all
  // passes.
  if ((channels_ == 1 || channels_ == 2) && frequency_ > 0 &&
      data_.size() % static_cast<size_t>(channels_) == 0)
    return;
  Log::Error("Audio clip '" + name_ + "' is not playable: " + std::to_string(channels_) + " channels at " +
             std::to_string(frequency_) + " Hz with " + std::to_string(data_.size()) + " samples.");
  // What is left is silent and of length 0, with values that can still be divided by.
  data_.clear();
  channels_ = 1;
  frequency_ = std::max(frequency_, 1);
}

}  // namespace engine
