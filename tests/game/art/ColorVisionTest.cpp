// The colour-vision mode measured as drawn: partners of the three colours rendered offscreen, their
// pixels seen through simulated colour-blind eyes, and the CIEDE2000 differences between them.
#include <gtest/gtest.h>

#include <string>

#include "game/art/Palette.h"
#include "tests/engine/render/gl/RenderFixture.h"
#include "tests/support/ColorScience.h"

using namespace engine;
using namespace color_science;

namespace {

constexpr Sight kSights[] = {Sight::Normal, Sight::Protanopia, Sight::Deuteranopia, Sight::Tritanopia};
const char* NameOf(Sight s) {
  switch (s) {
    case Sight::Normal: return "normal";
    case Sight::Protanopia: return "protanopia";
    case Sight::Deuteranopia: return "deuteranopia";
    case Sight::Tritanopia: return "tritanopia";
  }
  return "?";
}

class ColorVision : public RenderFixture {
 protected:
  void TearDown() override {
    Palette::SetClearColors(false);
    RenderFixture::TearDown();
  }
  // The lit tops of three partner-material cubes, seen from above, as drawn.
  std::array<Rgb, 3> DrawnColours() {
    World fresh;
    MakeCamera({0, 5, 0}, {90, 0, 0}, Color(0, 0, 0));
    const float xs[3] = {-1.1f, 0, 1.1f};
    for (int i = 0; i < 3; ++i) MakeCube({xs[i], 0, 0}, Palette::PartnerBody(Palette::AllColors[static_cast<size_t>(i)]));
    int w = 0, h = 0;
    EXPECT_TRUE(target->BeginFrame(w, h));
    EXPECT_TRUE(fresh.Get<RenderSystem>().Draw(w, h));
    pixels = target->ReadPixels();
    std::array<Rgb, 3> out{};
    const int columns[3] = {kWidth / 2 - 40, kWidth / 2, kWidth / 2 + 40};
    for (int i = 0; i < 3; ++i) {
      Pixel p = At(columns[i], kHeight / 2);
      EXPECT_GT(p.r + p.g + p.b, 60) << "column " << columns[i] << " shows no cube";
      out[static_cast<size_t>(i)] = {p.r / 255.0, p.g / 255.0, p.b / 255.0};
    }
    return out;
  }
  // The smallest difference between any two of the three, seen with `sight`.
  static double Closest(const std::array<Rgb, 3>& c, Sight sight) {
    double least = 1e9;
    for (size_t i = 0; i < 3; ++i)
      for (size_t j = i + 1; j < 3; ++j)
        least = std::min(least, DeltaE2000(ToLab(Simulate(c[i], sight)), ToLab(Simulate(c[j], sight))));
    return least;
  }
};

TEST(ColorScience, DeltaE2000MatchesPublishedPairs) {
  // From Sharma, Wu and Dalal's test data.
  EXPECT_NEAR(DeltaE2000({50, 2.6772, -79.7751}, {50, 0, -82.7485}), 2.0425, 1e-4);
  EXPECT_NEAR(DeltaE2000({50, 0, 0}, {50, -1, 2}), 2.3669, 1e-4);
  EXPECT_NEAR(DeltaE2000({50, 2.5, 0}, {73, 25, -18}), 27.1492, 1e-4);
  EXPECT_NEAR(DeltaE2000({2.0776, 0.0795, -1.135}, {0.9033, -0.0636, -0.5514}), 0.9082, 1e-4);
}

TEST_F(ColorVision, TheClearColoursStayApartForEveryEyeWhereTheDesignsDoNot) {
  const std::array<Rgb, 3> design = DrawnColours();
  EXPECT_GE(Closest(design, Sight::Normal), 20);
  // Why the mode exists: two of the design's colours come close for a red-blind eye.
  EXPECT_LT(Closest(design, Sight::Protanopia), 20);

  Palette::SetClearColors(true);
  const std::array<Rgb, 3> clear = DrawnColours();
  for (Sight sight : kSights) EXPECT_GE(Closest(clear, sight), 20) << NameOf(sight);

  Palette::SetClearColors(false);  // and back to the design's own colours
  EXPECT_EQ(Palette::Main(HammerColor::YELLOW), Color(1.00f, 0.82f, 0.10f));
}

}  // namespace
