/*
 * Blends two colours channel by channel, alpha included; Lerp limits t to [0, 1] first, while
 * LerpUnclamped can overshoot.
 */
#include "engine/math/Color.h"

#include "engine/math/Mathf.h"

namespace engine {

Color Color::LerpUnclamped(const Color& x, const Color& y, float t) {
  return Color(x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t);
}

Color Color::Lerp(const Color& x, const Color& y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }

}  // namespace engine
