/*
 * Encodes clips whose frames are each one flat colour, and maps a decoded pixel back to the number
 * of the frame it came from.
 */
#include "tests/engine/video/TestClip.h"

#include <cstdlib>
#include <vector>

#include "engine/video/VideoEncoder.h"

namespace engine::test {

bool TestClip::Write(const std::string& path, int frames, int fps) {
  VideoEncoder encoder;
  if (!encoder.Open(path, kWidth, kHeight, fps)) return false;
  std::vector<uint8_t> rgba(static_cast<size_t>(kWidth) * kHeight * 4);
  for (int f = 0; f < frames; ++f) {
    auto c = ColourOf(f);
    for (size_t p = 0; p < rgba.size(); p += 4) {
      rgba[p] = c[0];
      rgba[p + 1] = c[1];
      rgba[p + 2] = c[2];
      rgba[p + 3] = 255;
    }
    if (!encoder.AddFrame(rgba.data())) return false;
  }
  return encoder.Finish();
}

int TestClip::FrameOf(const std::array<uint8_t, 4>& pixel, int frames) {
  int best = -1, bestDistance = 1 << 30;
  for (int f = 0; f < frames; ++f) {
    auto c = ColourOf(f);
    int d = 0;
    for (int i = 0; i < 3; ++i) d += std::abs(int(pixel[i]) - int(c[i]));
    // The strict comparison keeps the lower frame number on a tie. With no frames to compare, the
    // result stays -1.
    if (d < bestDistance) {
      bestDistance = d;
      best = f;
    }
  }
  return best;
}

}  // namespace engine::test
