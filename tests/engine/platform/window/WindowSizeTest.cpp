#include <gtest/gtest.h>

#include "engine/platform/window/Window.h"

using namespace engine;

namespace {

// The first window is portrait and fits the monitor's working area with room to spare.
TEST(WindowSize, TheDefaultWindowFitsTheMonitor) {
  struct Case {
    int workWidth, workHeight, width, height;
  };
  const Case cases[] = {
      {1366, 738, 373, 664},    // a 768-pixel laptop less its panel: 90 % of the height
      {1920, 1050, 531, 945},
      {2560, 1400, 540, 960},   // a large monitor: the phone-sized 540x960, no taller
      {300, 1000, 300, 533},    // a narrow one: the width decides
  };
  for (const Case& c : cases) {
    int w = 0, h = 0;
    Window::DefaultSize(c.workWidth, c.workHeight, w, h);
    EXPECT_EQ(w, c.width) << c.workWidth << "x" << c.workHeight;
    EXPECT_EQ(h, c.height) << c.workWidth << "x" << c.workHeight;
    EXPECT_LE(h, c.workHeight * Window::kMonitorShare + 0.5f);
    EXPECT_LE(w, c.workWidth);
  }
}

}  // namespace
