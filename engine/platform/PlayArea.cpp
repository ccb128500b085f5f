/*
 * Compares the window's shape with the target aspect by cross-multiplication, fills the side that
 * limits it and centres the result.
 */
#include "engine/platform/PlayArea.h"

#include <algorithm>

namespace engine {

PlayArea PlayArea::Fit(int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  PlayArea area;
  // Integer arithmetic, so the same window always gives the same area, to the pixel.
  if (static_cast<long long>(width) * kAspectHeight > static_cast<long long>(height) * kAspectWidth) {
    area.height = height;
    // Adding half the divisor rounds to nearest: a 1920x1080 window gives (9720 + 8) / 16 = 608
    // wide, with x = 656.
    area.width = std::max(1, static_cast<int>((static_cast<long long>(height) * kAspectWidth + kAspectHeight / 2) /
                                              kAspectHeight));
  } else {
    area.width = width;
    area.height = std::max(1, static_cast<int>((static_cast<long long>(width) * kAspectHeight + kAspectWidth / 2) /
                                               kAspectWidth));
    area.height = std::min(area.height, height);
  }
  area.x = (width - area.width) / 2;
  area.y = (height - area.height) / 2;
  return area;
}

}  // namespace engine
