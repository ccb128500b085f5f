/*
 * Renders voices sample by sample into one mono buffer and turns the result into an audio clip. An
 * Add call sums its voice onto what the buffer already holds, so voices may overlap and their
 * parts outside the buffer are dropped. Finish belongs last: it scales and fades the buffer in
 * place, so calling it twice would fade the ends twice.
 */
#include "game/art/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
constexpr float kFadeIn = 0.001f;
constexpr float kFadeOut = 0.005f;

float WaveAt(SoundSynth::Wave wave, float phase) {
  const float s = std::sin(kTwoPi * phase);
  switch (wave) {
    case SoundSynth::Wave::Triangle:
      // The arcsine undoes the sine into straight slopes: at phase 0.25 the sine is 1, the arcsine
      // pi/2 and the result 1.
      return std::asin(s) * (2 / std::numbers::pi_v<float>);
    case SoundSynth::Wave::Square:
      // Rounded edges: a hard square aliases and sounds harsher than these effects want.
      return std::tanh(4 * s) / std::tanh(4.0f);
    case SoundSynth::Wave::Sine:
      break;
  }
  return s;
}

// One-pole filter coefficient for a cut-off frequency.
float Coefficient(float hz) { return 1 - std::exp(-kTwoPi * hz / SoundSynth::kSampleRate); }

}  // namespace

uint32_t SoundSynth::Generator::Next() {
  // Xorshift can never leave a state of zero, which is why the constructor swaps a zero seed for a
  // constant.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

SoundSynth::SoundSynth(float seconds)
    : mix_(static_cast<size_t>(std::max(seconds, 0.0f) * kSampleRate + 0.5f), 0.0f) {}

size_t SoundSynth::First(float start) const {
  // A start past the end gives the buffer's size, so the voice's loop runs zero times.
  return std::min(mix_.size(), static_cast<size_t>(std::max(start, 0.0f) * kSampleRate));
}

size_t SoundSynth::End(float start, float length) const {
  return std::min(mix_.size(), static_cast<size_t>(std::max(start + length, 0.0f) * kSampleRate));
}

float SoundSynth::Gain(const Envelope& e, float t, float length) {
  // The three factors multiply, and a zero time skips its factor and the division by it. With
  // length 0.1 and release 0.02, t = 0.09 gives a release factor of 0.5.
  float g = e.attack > 0 ? std::min(1.0f, t / e.attack) : 1.0f;
  if (e.decay > 0) g *= std::exp(-t / e.decay);
  if (e.release > 0) g *= std::clamp((length - t) / e.release, 0.0f, 1.0f);
  return g;
}

void SoundSynth::Add(const Tone& tone) {
  const float to = tone.to > 0 ? tone.to : tone.from;
  // The glide is linear in the logarithm, so equal times give equal musical intervals: 440 to 880
  // Hz passes 622 Hz halfway. `from` must be above zero.
  const float glide = std::log(to / tone.from);
  double phase = 0;  // in cycles; double so long tones keep their pitch
  const size_t first = First(tone.start);
  const size_t end = End(tone.start, tone.length);
  for (size_t i = first; i < end; ++i) {
    const float t = static_cast<float>(i - first) / kSampleRate;
    float hz = tone.from * std::exp(glide * t / tone.length);
    if (tone.vibratoDepth > 0) hz *= 1 + tone.vibratoDepth * std::sin(kTwoPi * tone.vibratoHz * t);
    mix_[i] +=
        tone.amplitude * Gain(tone.envelope, t, tone.length) * WaveAt(tone.wave, static_cast<float>(phase));
    // Summing the phase keeps the wave continuous while the pitch moves; wrapping it below 1 keeps
    // the later cast to float precise.
    phase += static_cast<double>(hz) / kSampleRate;
    phase -= std::floor(phase);
  }
}

void SoundSynth::Add(const Noise& noise) {
  Generator random(noise.seed);
  // The defaults switch a filter off: 1 makes the low pass follow its input exactly, 0 keeps
  // `rest` at zero so nothing is subtracted.
  const float lowPass = noise.lowPassHz > 0 ? Coefficient(noise.lowPassHz) : 1.0f;
  const float highPass = noise.highPassHz > 0 ? Coefficient(noise.highPassHz) : 0.0f;
  float lowOnce = 0, low = 0;  // two one-pole stages: a steeper, softer-sounding low pass
  float rest = 0;              // what the high pass takes away
  const size_t first = First(noise.start);
  const size_t end = End(noise.start, noise.length);
  for (size_t i = first; i < end; ++i) {
    const float t = static_cast<float>(i - first) / kSampleRate;
    lowOnce += lowPass * (random.Signed() - lowOnce);
    low += lowPass * (lowOnce - low);
    rest += highPass * (low - rest);
    mix_[i] += noise.amplitude * Gain(noise.envelope, t, noise.length) * (low - rest);
  }
}

std::shared_ptr<engine::AudioClip> SoundSynth::Finish(const std::string& name, float peak) {
  float loudest = 0;
  for (float s : mix_) loudest = std::max(loudest, std::abs(s));
  // A silent mix gets scale 0 instead of a division by zero. A loudest sample of 2 with peak 0.8
  // gives 0.4.
  const float scale = loudest > 0 ? std::clamp(peak, 0.0f, 0.99f) / loudest : 0.0f;
  // 44 samples in and 220 out, fewer if the clip is shorter.
  const size_t fadeIn = std::min(mix_.size(), static_cast<size_t>(kFadeIn * kSampleRate));
  const size_t fadeOut = std::min(mix_.size(), static_cast<size_t>(kFadeOut * kSampleRate));
  for (size_t i = 0; i < mix_.size(); ++i) {
    float g = scale;
    if (i < fadeIn) g *= static_cast<float>(i) / fadeIn;
    const size_t fromEnd = mix_.size() - 1 - i;
    if (fromEnd < fadeOut) g *= static_cast<float>(fromEnd) / fadeOut;
    mix_[i] *= g;
  }
  return std::make_shared<engine::AudioClip>(name, kSampleRate, 1, mix_);
}
