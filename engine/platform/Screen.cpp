/*
 * Holds the write side of the shared screen size.
 */
#include "engine/platform/Screen.h"

#include <algorithm>

namespace engine {

void Screen::SetResolution(int width, int height) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
}

}  // namespace engine
