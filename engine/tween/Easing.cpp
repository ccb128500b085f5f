/*
 * Turns the time into a tween into eased progress. Evaluate divides time by duration, settles the
 * two ends itself and then picks a formula, handing the elastic, bounce and flash curves to the
 * helpers before it. Nothing is kept between calls, so equal arguments give equal results. Back
 * and elastic curves may leave the 0 to 1 range on the way, so callers must not rely on a clamped
 * result.
 */
#include "engine/tween/Easing.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2.0f * kPi;
constexpr float kHalfPi = 0.5f * kPi;

// Four parabolas of equal steepness whose offsets make neighbours meet at 1: at x = 1/2.75 the
// first gives 1 and the second gives 0.25 + 0.75.
float OutBounce(float x) {
  constexpr float k = 7.5625f;
  if (x < 1.0f / 2.75f) return k * x * x;
  if (x < 2.0f / 2.75f) {
    x -= 1.5f / 2.75f;
    return k * x * x + 0.75f;
  }
  if (x < 2.5f / 2.75f) {
    x -= 2.25f / 2.75f;
    return k * x * x + 0.9375f;
  }
  x -= 2.625f / 2.75f;
  return k * x * x + 0.984375f;
}

// Phase shift that makes the sine start at 0 for the given amplitude; p is the period as a fraction
// of the duration.
float ElasticShift(float& amplitude, float p) {
  // The arcsine of 1 / amplitude does not exist below 1, so the caller's amplitude is raised too;
  // p / 4 is what the formula below gives for exactly 1.
  if (amplitude < 1.0f) {
    amplitude = 1.0f;
    return p / 4.0f;
  }
  return p / kTwoPi * std::asin(1.0f / amplitude);
}

float Elastic(Ease ease, float x, float duration, float amplitude, float period) {
  const bool inOut = ease == Ease::InOutElastic;
  // The period comes in seconds but x is a fraction, so 0.5 s in a 2 s tween becomes 0.25.
  float p = period > 0 && duration > 0 ? period / duration : (inOut ? 0.45f : 0.3f);
  float s = ElasticShift(amplitude, p);
  auto wave = [&](float u) { return std::sin((u - s) * kTwoPi / p); };
  switch (ease) {
    case Ease::InElastic:
      x -= 1.0f;
      return -(amplitude * std::exp2(10.0f * x) * wave(x));
    case Ease::OutElastic:
      return amplitude * std::exp2(-10.0f * x) * wave(x) + 1.0f;
    default: {
      // u runs from -1 to 1; both halves meet at 0.5 where u is 0, because wave(0) is -1 /
      // amplitude.
      float u = 2.0f * x - 1.0f;
      if (u < 0) return -0.5f * amplitude * std::exp2(10.0f * u) * wave(u);
      return 0.5f * amplitude * std::exp2(-10.0f * u) * wave(u) + 1.0f;
    }
  }
}

float Flash(float x, float overshoot) {
  const int flashes = static_cast<int>(overshoot);
  if (flashes < 2) return x;
  float legs = x * static_cast<float>(flashes);
  // At x = 1 the cast yields one leg too many; the cap keeps the last leg with `into` at 1, so 3
  // flashes end on 1 and 2 end on 0.
  int leg = std::min(static_cast<int>(legs), flashes - 1);
  float into = legs - static_cast<float>(leg);
  return leg % 2 == 0 ? into : 1.0f - into;
}

}  // namespace

float Easing::DefaultParameter(Ease /*ease*/) {
  // The tweening library the game was tuned with passes one default to every ease: elastic curves
  // get it as their amplitude, which makes them bounce harder than Penner's 1.
  return kBackOvershoot;
}

float Easing::Evaluate(Ease ease, float time, float duration, float overshootOrAmplitude, float period) {
  float x = duration > 0 ? time / duration : 1.0f;
  // Must come before the end checks, which would force an even flash count to finish on 1 instead
  // of 0.
  if (ease == Ease::Flash) return Flash(std::fmin(std::fmax(x, 0.0f), 1.0f), overshootOrAmplitude);
  if (x <= 0) return 0;
  if (x >= 1) return 1;
  const float s = overshootOrAmplitude;
  switch (ease) {
    case Ease::Linear:
      return x;
    case Ease::InSine:
      return 1.0f - std::cos(x * kHalfPi);
    case Ease::OutSine:
      return std::sin(x * kHalfPi);
    case Ease::InOutSine:
      return -0.5f * (std::cos(kPi * x) - 1.0f);
    case Ease::InQuad:
      return x * x;
    case Ease::Unset:
    case Ease::OutQuad:
      return -x * (x - 2.0f);
    case Ease::InOutQuad:
      if (x < 0.5f) return 2.0f * x * x;
      // Maps the second half back to 0..1: x = 0.75 becomes 0.5 and yields 0.875.
      x = 2.0f * x - 1.0f;
      return -0.5f * (x * (x - 2.0f) - 1.0f);
    case Ease::InCubic:
      return x * x * x;
    case Ease::OutCubic:
      x -= 1.0f;
      return x * x * x + 1.0f;
    case Ease::InOutCubic:
      if (x < 0.5f) return 4.0f * x * x * x;
      x = 2.0f * x - 2.0f;
      return 0.5f * (x * x * x + 2.0f);
    case Ease::InCirc:
      return -(std::sqrt(1.0f - x * x) - 1.0f);
    case Ease::OutCirc:
      x -= 1.0f;
      return std::sqrt(1.0f - x * x);
    case Ease::InOutCirc:
      x *= 2.0f;
      if (x < 1.0f) return -0.5f * (std::sqrt(1.0f - x * x) - 1.0f);
      x -= 2.0f;
      return 0.5f * (std::sqrt(1.0f - x * x) + 1.0f);
    case Ease::InBack:
      return x * x * ((s + 1.0f) * x - s);
    case Ease::OutBack:
      x -= 1.0f;
      return x * x * ((s + 1.0f) * x + s) + 1.0f;
    case Ease::InOutBack: {
      const float k = s * 1.525f;
      x *= 2.0f;
      if (x < 1.0f) return 0.5f * (x * x * ((k + 1.0f) * x - k));
      x -= 2.0f;
      return 0.5f * (x * x * ((k + 1.0f) * x + k) + 2.0f);
    }
    case Ease::InElastic:
    case Ease::OutElastic:
    case Ease::InOutElastic:
      return Elastic(ease, x, duration, overshootOrAmplitude, period);
    case Ease::OutBounce:
      return OutBounce(x);
    case Ease::Flash:
      break;
  }
  return x;
}

}  // namespace engine
