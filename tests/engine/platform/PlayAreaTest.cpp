#include "engine/platform/PlayArea.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine;

namespace {

TEST(PlayArea, TheLargestCentred9By16RectangleOfAnyWindow) {
  struct Case {
    int width, height;
    PlayArea expected;
  };
  const Case cases[] = {
      {540, 960, {0, 0, 540, 960}},          // the phone's own shape: all of it
      {1280, 720, {437, 0, 405, 720}},       // wide: bars beside
      {360, 640, {0, 0, 360, 640}},
      {3840, 2160, {1312, 0, 1215, 2160}},   // 4K, landscape
      {2160, 3840, {0, 0, 2160, 3840}},      // 4K, portrait
      {540, 1200, {0, 120, 540, 960}},       // tall: bars above and below
      {1000, 1000, {218, 0, 563, 1000}},
      {1, 1, {0, 0, 1, 1}},                  // never empty
      {0, -5, {0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    const PlayArea a = PlayArea::Fit(c.width, c.height);
    EXPECT_EQ(a, c.expected) << c.width << "x" << c.height << " gave " << a.x << "," << a.y << " " << a.width << "x"
                             << a.height;
    EXPECT_LE(a.x + a.width, std::max(c.width, 1));
    EXPECT_LE(a.y + a.height, std::max(c.height, 1));
  }
  EXPECT_TRUE(PlayArea::Fit(1280, 720).Contains(437, 0));
  EXPECT_FALSE(PlayArea::Fit(1280, 720).Contains(436, 10));  // in the bar
}

}  // namespace
