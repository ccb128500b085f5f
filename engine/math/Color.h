/*
 * A plain value type, opaque white by default, with byte conversion, blending and named constants.
 * Nothing here clamps the channels, so out-of-range values are kept as given.
 */
#pragma once
// Linear RGBA colour with components in [0, 1], as materials and UI images hold it.
#include <cstdint>

namespace engine {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  // Only rescales, with no gamma conversion: byte 51 becomes 0.2.
  static constexpr Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    return Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
  }
  static Color Lerp(const Color& x, const Color& y, float t);
  static Color LerpUnclamped(const Color& x, const Color& y, float t);

  static constexpr Color white() { return Color(1, 1, 1, 1); }
  static constexpr Color black() { return Color(0, 0, 0, 1); }
  static constexpr Color clear() { return Color(0, 0, 0, 0); }
  static constexpr Color red() { return Color(1, 0, 0, 1); }
  static constexpr Color green() { return Color(0, 1, 0, 1); }
  static constexpr Color yellow() { return Color(1, 0.92f, 0.016f, 1); }

  // Compares floats exactly, so colours that differ only by rounding are unequal.
  bool operator==(const Color&) const = default;
};

}  // namespace engine
