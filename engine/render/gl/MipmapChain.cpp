/*
 * Makes the next smaller mipmap level of an 8-bit image on the CPU by averaging blocks of two by
 * two pixels.
 */
#include "engine/render/gl/MipmapChain.h"

#include <algorithm>

namespace engine {

namespace {

// Clearing the lowest set bit leaves zero only for a power of two: 8 & 7 is 0, 6 & 5 is 4.
bool PowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

}  // namespace

bool MipmapChain::Fits(int width, int height) { return PowerOfTwo(width) && PowerOfTwo(height); }

void MipmapChain::Halve(const uint8_t* pixels, int width, int height, int channels, std::vector<uint8_t>& out) {
  const int w = std::max(1, width / 2), h = std::max(1, height / 2);
  // May reallocate, so pixels must not point into out.
  out.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * static_cast<size_t>(channels));
  // A side already at one pixel pairs each pixel with itself.
  const int dx = width > 1 ? channels : 0;
  const size_t stride = static_cast<size_t>(width) * static_cast<size_t>(channels);
  const size_t dy = height > 1 ? stride : 0;
  uint8_t* to = out.data();
  for (int y = 0; y < h; ++y) {
    const uint8_t* top = pixels + static_cast<size_t>(y) * (height > 1 ? 2 : 1) * stride;
    const uint8_t* bottom = top + dy;
    for (int x = 0; x < w; ++x) {
      const size_t at = static_cast<size_t>(x) * (width > 1 ? 2 : 1) * static_cast<size_t>(channels);
      for (int c = 0; c < channels; ++c) {
        // Each step rounds up at a half: 0, 1 over 0, 0 gives 1 and 0, then 1.
        const unsigned upper = (top[at + c] + top[at + c + dx] + 1u) >> 1;
        const unsigned lower = (bottom[at + c] + bottom[at + c + dx] + 1u) >> 1;
        *to++ = static_cast<uint8_t>((upper + lower + 1u) >> 1);
      }
    }
  }
}

}  // namespace engine
