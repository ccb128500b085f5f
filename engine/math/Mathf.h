/*
 * Scalar maths on floats and ints that keeps no state. The clamped helpers build on Clamp, and the
 * angle helpers build on Repeat, which brings a value into one period before DeltaAngle picks the
 * shorter way round. Angles are in degrees.
 */
#pragma once
// Scalar helpers with the phone engine's semantics (degrees, clamped lerps).
#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

struct Mathf {
  static constexpr float PI = 3.14159265358979f;
  static constexpr float Deg2Rad = PI / 180.0f;
  static constexpr float Rad2Deg = 180.0f / PI;
  static constexpr float Epsilon = 1.17549435e-38f;

  static float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
  static int Clamp(int v, int lo, int hi) { return std::min(std::max(v, lo), hi); }
  // Saved counters and totals stop at the ends of int instead of wrapping round.
  static int SaturatingAdd(int a, int b) {
    int sum;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    // Addition overflows only when both operands have the same sign, so the sign of b tells which
    // end was passed.
    return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
  }
  static int SaturatingMultiply(int a, int b) {
    int product;
    if (!__builtin_mul_overflow(a, b, &product)) return product;
    // Neither factor can be zero after an overflow, so equal signs mean the true product was
    // positive.
    return (a > 0) == (b > 0) ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
  }
  static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
  static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  // Equal ends would divide by zero, so they give 0.
  static float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
  static float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
  }
  // floor makes negatives wrap upwards: Repeat(-30, 360) is 330. The clamp catches rounding just
  // outside the range.
  static float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
  // With length 3, t = 4 gives 3 - |4 - 3| = 2, already on the way back.
  static float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
  }
  // Shortest signed difference between two angles in degrees.
  static float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // From 10 to 350 the raw 340 becomes -20.
    return delta > 180.0f ? delta - 360.0f : delta;
  }
  // The result is not wrapped: halfway from 350 to 10 is 360.
  static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
  static bool Approximately(float a, float b) {
    // The tolerance scales with the larger value; the Epsilon term lets two zeros compare equal.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
  }
  static float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }
  // In the default rounding mode halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
  static int RoundToInt(float f) { return static_cast<int>(std::nearbyint(f)); }
  static int FloorToInt(float f) { return static_cast<int>(std::floor(f)); }
  static int CeilToInt(float f) { return static_cast<int>(std::ceil(f)); }
  static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                          float maxSpeed = 1e30f);
};

}  // namespace engine
