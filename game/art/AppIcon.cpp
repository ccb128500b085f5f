/*
 * Paints the app icon at a requested size from geometric shapes, without reading an image. Draw
 * splits each pixel into a grid of points and averages what Sample returns for them. Sample tests
 * a point against the shapes from back to front, so a later match overwrites an earlier one. The
 * result is rows of RGBA bytes, top row first, with transparent corners.
 */
#include "game/art/AppIcon.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Shapes in a unit square, y down, matching data/icons/bellstrike.svg (whose viewBox is 0 0 512 512).
struct Rgb {
  float r, g, b;
};
constexpr Rgb kSkyTop{0.36f, 0.70f, 0.96f};
constexpr Rgb kSkyBottom{0.16f, 0.40f, 0.82f};
constexpr Rgb kBell{0.97f, 0.78f, 0.22f};
constexpr Rgb kBellShade{0.85f, 0.58f, 0.10f};
constexpr Rgb kHammer{0.95f, 0.36f, 0.62f};
constexpr Rgb kHandle{0.55f, 0.33f, 0.18f};

bool InRoundedSquare(float x, float y) {
  constexpr float inset = 16 / 512.0f, radius = 96 / 512.0f;
  // The nearest point of the inner square, 0.21875 to 0.78125 on each axis, serves as circle
  // centre, which rounds just the corners. The point (0.05, 0.05) lies about 0.239 from its
  // centre, beyond the radius 0.1875, so it is outside.
  const float cx = std::clamp(x, inset + radius, 1 - inset - radius);
  const float cy = std::clamp(y, inset + radius, 1 - inset - radius);
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius && x >= inset && x <= 1 - inset &&
         y >= inset && y <= 1 - inset;
}

bool InCircle(float x, float y, float cx, float cy, float r) {
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

// The bell: a dome, sides widening down to the rim, the rim, the clapper below.
bool InBell(float x, float y) {
  if (InCircle(x, y, 0.44f, 0.40f, 0.20f) && y <= 0.42f) return true;
  if (y >= 0.40f && y <= 0.72f) {
    const float t = (y - 0.40f) / 0.32f;
    // The half width grows from 0.20, the dome's radius, to 0.28 at the bottom; at y = 0.56, t is
    // 0.5 and it is 0.22. The parts overlap slightly in y, so no gap opens between them.
    const float half = 0.20f + 0.08f * t * t;
    if (std::abs(x - 0.44f) <= half) return true;
  }
  return y >= 0.70f && y <= 0.77f && std::abs(x - 0.44f) <= 0.31f;
}

bool InClapper(float x, float y) { return InCircle(x, y, 0.44f, 0.82f, 0.055f); }

// A point in the hammer's frame: turned 35 degrees about its head's centre.
void ToHammer(float x, float y, float& u, float& v) {
  // c and s are the cosine and sine of 35 degrees; the head's centre maps to (0, 0).
  constexpr float cx = 0.74f, cy = 0.30f, c = 0.819152f, s = 0.573576f;
  u = (x - cx) * c + (y - cy) * s;
  v = -(x - cx) * s + (y - cy) * c;
}

bool InHammerHead(float u, float v) { return std::abs(u) <= 0.09f && std::abs(v) <= 0.16f; }
bool InHandle(float u, float v) { return u >= 0.05f && u <= 0.40f && std::abs(v) <= 0.035f; }

// The colour and coverage of one sample, painted back to front.
std::array<float, 4> Sample(float x, float y) {
  if (!InRoundedSquare(x, y)) return {0, 0, 0, 0};
  const float t = std::clamp((y - 0.03f) / 0.94f, 0.0f, 1.0f);
  Rgb colour{kSkyTop.r + (kSkyBottom.r - kSkyTop.r) * t, kSkyTop.g + (kSkyBottom.g - kSkyTop.g) * t,
             kSkyTop.b + (kSkyBottom.b - kSkyTop.b) * t};
  // Order matters: the bell's rim covers the clapper's top, and the head covers the handle's near
  // end, which starts inside it at u = 0.05.
  if (InClapper(x, y)) colour = kBellShade;
  if (InBell(x, y)) colour = x > 0.50f && y < 0.70f ? kBellShade : kBell;
  float u, v;
  ToHammer(x, y, u, v);
  if (InHandle(u, v)) colour = kHandle;
  if (InHammerHead(u, v)) colour = kHammer;
  return {colour.r, colour.g, colour.b, 1};
}

}  // namespace

std::vector<uint8_t> AppIcon::Draw(int size) {
  // The cast comes first so that the product is computed in size_t, not int; size 16 gives 1024
  // bytes.
  std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4);
  constexpr int kSamples = 4;  // per axis: smooth edges even at 16 pixels
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          // Samples sit at the centres of their cells, at 0.125, 0.375, 0.625 and 0.875 of a
          // pixel.
          const float x = (px + (sx + 0.5f) / kSamples) / size;
          const float y = (py + (sy + 0.5f) / kSamples) / size;
          const std::array<float, 4> s = Sample(x, y);
          r += s[0] * s[3];
          g += s[1] * s[3];
          b += s[2] * s[3];
          a += s[3];
        }
      }
      uint8_t* out = &rgba[(static_cast<size_t>(py) * size + px) * 4];
      const auto byte = [](float value) { return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)); };
      // Dividing by the summed alpha averages the covered samples alone, so edges do not darken
      // towards black. With 4 of 16 samples inside, the colour is the mean of those 4 and alpha is
      // 0.25, stored as 64. A pixel with none skips the division by zero.
      out[0] = a > 0 ? byte(r / a) : 0;
      out[1] = a > 0 ? byte(g / a) : 0;
      out[2] = a > 0 ? byte(b / a) : 0;
      out[3] = byte(a / (kSamples * kSamples));
    }
  }
  return rgba;
}
