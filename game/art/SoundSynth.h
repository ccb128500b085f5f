#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

// A small additive synthesiser for the game's sound effects: tones with a gliding pitch and
// filtered noise bursts, each with its own envelope, mixed into one mono buffer at 44.1 kHz.
class SoundSynth {
 public:
  static constexpr int kSampleRate = 44100;

  enum class Wave { Sine, Triangle, Square };

  // A voice's loudness over its length: a linear rise over `attack`, an exponential fall with time
  // constant `decay` (0 holds the level) and a linear fall to silence over the last `release`.
  struct Envelope {
    float attack = 0.003f;
    float decay = 0;
    float release = 0.01f;
  };

  struct Tone {
    float start = 0;  // seconds into the clip
    float length = 0.1f;
    float from = 440;  // Hz at the start
    float to = 0;      // Hz at the end, reached along an exponential glide; 0 keeps `from`
    float amplitude = 0.5f;
    Wave wave = Wave::Sine;
    Envelope envelope;
    float vibratoHz = 0;
    float vibratoDepth = 0;  // fraction of the frequency
  };

  struct Noise {
    float start = 0;
    float length = 0.1f;
    float amplitude = 0.5f;
    float lowPassHz = 0;   // 0 lets the highs through
    float highPassHz = 0;  // 0 lets the lows through
    Envelope envelope;
    uint32_t seed = 1;
  };

  // Our own noise source (xorshift32): the same seed gives the same sounds on every machine and
  // leaves the game's shared random generator alone.
  class Generator {
   public:
    explicit Generator(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    uint32_t Next();
    float Unit() { return static_cast<float>(Next() >> 8) / 16777216.0f; }  // [0, 1)
    float Signed() { return Unit() * 2 - 1; }                               // [-1, 1)

   private:
    uint32_t state_;
  };

  explicit SoundSynth(float seconds);

  void Add(const Tone& tone);
  void Add(const Noise& noise);

  // Scales the mix so its loudest sample is `peak` (below full scale) and fades both ends in and
  // out over a few milliseconds so the clip neither starts nor stops with a click.
  std::shared_ptr<engine::AudioClip> Finish(const std::string& name, float peak);

  const std::vector<float>& samples() const { return mix_; }

 private:
  // The samples a voice covers, clipped to the buffer.
  size_t First(float start) const;
  size_t End(float start, float length) const;
  static float Gain(const Envelope& e, float t, float length);

  std::vector<float> mix_;
};
