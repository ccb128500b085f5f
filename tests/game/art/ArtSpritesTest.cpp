/*
 * Judges the drawn pictures by measuring their pixels, not against stored images, then checks the
 * canvas and shapes used for drawing. The ArtSpritesTest cases look at textures registered once
 * for the suite: size, amount drawn, differences between pictures, soft edges and seamless water.
 * The later cases use small shapes whose areas and positions can be worked out by hand. Pixels are
 * four bytes, red, green, blue and alpha, stored row by row.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>

#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "game/art/ArtSprites.h"
#include "game/art/SpriteCanvas.h"

using namespace engine;

namespace {

// In a picture 128 wide, pixel (2, 1) has its alpha at (128 + 2) * 4 + 3 = 523.
uint8_t Alpha(const Texture& t, int x, int y) {
  return t.rgba[(static_cast<size_t>(y) * t.width + x) * 4 + 3];
}

// Fraction of pixels whose coverage differs clearly between two pictures of one size.
float DifferingFraction(const Texture& a, const Texture& b) {
  int differ = 0;
  for (size_t i = 0; i < a.rgba.size(); i += 4) {
    int d = 0;
    // The largest gap over the four channels decides for the pixel: a gap of 64 is not counted, 65
    // is. Both pictures must be of one size, since they share the index.
    for (int k = 0; k < 4; ++k) d = std::max(d, std::abs(int(a.rgba[i + k]) - int(b.rgba[i + k])));
    if (d > 64) ++differ;
  }
  return static_cast<float>(differ) / static_cast<float>(a.rgba.size() / 4);
}

// Drawing every picture takes a moment, so the suite draws them once; each test still has its own world.
class ArtSpritesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ArtSprites::RegisterAll(); }
  static std::shared_ptr<Texture> TextureOf(const std::string& name) {
    std::shared_ptr<Sprite> s = Sprite::Find(name);
    return s ? s->texture : nullptr;
  }
  World world;
};

}  // namespace

TEST_F(ArtSpritesTest, EveryPictureIsRegisteredAtItsSizeWithSomethingDrawn) {
  std::map<std::string, int> sizes = {{"sign-plus", 256},    {"sign-minus", 256},   {"glyph-green", 128},
                                      {"glyph-yellow", 128}, {"glyph-pink", 128},   {"smile-happy", 256},
                                      {"smile-sad", 256},    {"ui-panel", 128},     {"ui-circle", 128},    {"ui-ring", 128},
                                      {"icon-diamond", 128}, {"water-meadow", 256}, {"water-desert", 256},
                                      {"water-snow", 256},   {"water-night", 256},  {"water-rainbow", 256}};
  for (int skin = 0; skin < 8; ++skin) sizes[ArtSprites::HammerPictureName(skin)] = 256;
  // The equal count and the lookup of each name together catch an extra picture as well as a
  // missing one.
  EXPECT_EQ(ArtSprites::Names().size(), sizes.size());
  for (const std::string& name : ArtSprites::Names()) EXPECT_TRUE(sizes.count(name)) << name;
  for (const auto& [name, size] : sizes) {
    SCOPED_TRACE(name);
    std::shared_ptr<Sprite> sprite = Sprite::Find(name);
    ASSERT_TRUE(sprite);
    ASSERT_TRUE(sprite->texture);
    const Texture& t = *sprite->texture;
    EXPECT_EQ(t.name, name);
    EXPECT_EQ(t.width, size);
    EXPECT_EQ(t.height, size);
    // An ASSERT, because the loops below index the pixels by this size.
    ASSERT_EQ(t.rgba.size(), static_cast<size_t>(size) * size * 4);
    EXPECT_EQ(sprite->rect, Rect(0, 0, static_cast<float>(size), static_cast<float>(size)));
    int drawn = 0;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) drawn += Alpha(t, x, y) > 0;
    // More than a tenth of the pixels must not be fully clear: over 6553 of the 65536 in a 256
    // picture.
    EXPECT_GT(drawn, size * size / 10);
  }
  // The number in the name is padded to two digits.
  EXPECT_EQ(ArtSprites::HammerPictureName(7), "hammer-07");
}

// Compares each of the 28 pairs once. At 256 by 256 a fraction above 0.03 means at least 1967
// clearly different pixels.
TEST_F(ArtSpritesTest, HammerPicturesDifferFromEachOther) {
  for (int a = 0; a < 8; ++a)
    for (int b = 0; b < a; ++b)
      EXPECT_GT(DifferingFraction(*TextureOf(ArtSprites::HammerPictureName(a)),
                                  *TextureOf(ArtSprites::HammerPictureName(b))),
                0.03f)
          << "hammer " << a << " and " << b;
}

TEST_F(ArtSpritesTest, GlyphsDifferInShapeNotOnlyColour) {
  auto green = TextureOf("glyph-green"), yellow = TextureOf("glyph-yellow"), pink = TextureOf("glyph-pink");
  // A 128 by 128 picture has 16384 pixels, so a fraction above 0.1 takes at least 1639 of them.
  EXPECT_GT(DifferingFraction(*green, *yellow), 0.1f);
  EXPECT_GT(DifferingFraction(*green, *pink), 0.1f);
  EXPECT_GT(DifferingFraction(*yellow, *pink), 0.1f);
}

TEST_F(ArtSpritesTest, CutOutPicturesHaveSoftEdgesAndClearCorners) {
  for (const char* name :
       {"sign-plus", "glyph-pink", "hammer-03", "smile-sad", "ui-circle", "icon-diamond"}) {
    SCOPED_TRACE(name);
    const Texture& t = *TextureOf(name);
    int partial = 0;
    for (int y = 0; y < t.height; ++y)
      for (int x = 0; x < t.width; ++x) partial += Alpha(t, x, y) > 0 && Alpha(t, x, y) < 255;
    // A picture with hard edges would have no partly covered pixels at all; one 256 wide needs
    // more than 128.
    EXPECT_GT(partial, t.width / 2) << "edge pixels with partial coverage";
    EXPECT_EQ(Alpha(t, 0, 0), 0);
    EXPECT_EQ(Alpha(t, t.width - 1, t.height - 1), 0);
  }
}

TEST_F(ArtSpritesTest, WaterIsOpaqueTilesSeamlesslyAndFollowsItsTheme) {
  // Returns the sums of red and blue without dividing, which is enough because the two pictures
  // compared are of the same size.
  auto average = [](const Texture& t) {
    double r = 0, b = 0;
    for (size_t i = 0; i < t.rgba.size(); i += 4) r += t.rgba[i], b += t.rgba[i + 2];
    return std::pair(r, b);
  };
  for (int theme = 0; theme < Palette::ThemeCount; ++theme) {
    const Texture& t = *TextureOf(ArtSprites::WaterName(Palette::Theme(theme)));
    SCOPED_TRACE(t.name);
    auto pixel = [&](int x, int y) { return &t.rgba[(static_cast<size_t>(y) * t.width + x) * 4]; };
    // The steepest step between neighbours inside the picture sets the limit for the step across
    // the wrap, so no fixed threshold is needed.
    int steepest = 0, seam = 0;
    for (int y = 0; y < t.height; ++y)
      for (int x = 0; x < t.width; ++x) {
        ASSERT_EQ(pixel(x, y)[3], 255);
        for (int k = 0; k < 3; ++k) {
          // In the last column the neighbour wraps to 0 and the factor becomes 0, which keeps the
          // seam out of its own limit. The vertical step below does the same for the last row.
          steepest = std::max(
              steepest, std::abs(pixel((x + 1) % t.width, y)[k] - pixel(x, y)[k]) * ((x + 1) % t.width != 0));
          steepest = std::max(steepest, std::abs(pixel(x, (y + 1) % t.height)[k] - pixel(x, y)[k]) *
                                            ((y + 1) % t.height != 0));
        }
      }
    // Across the wrap, neighbours differ no more than neighbours inside do.
    for (int i = 0; i < t.width; ++i)
      for (int k = 0; k < 3; ++k) {
        // One index walks both pairs of edges, which works because the tiles are square.
        seam = std::max(seam, std::abs(pixel(t.width - 1, i)[k] - pixel(0, i)[k]));
        seam = std::max(seam, std::abs(pixel(i, t.height - 1)[k] - pixel(i, 0)[k]));
      }
    EXPECT_LE(seam, steepest);
    // A flat picture would pass the seam check with 0 against 0, so some variation is required.
    EXPECT_GT(steepest, 0);
  }
  EXPECT_NE(average(*TextureOf("water-meadow")), average(*TextureOf("water-night")));
}

TEST(SpriteCanvasCoverage, MeasuresHowMuchOfEachPixelAShapeCovers) {
  // A circle's coverage adds up to its area, and its rim pixels are partly covered.
  SpriteCanvas canvas(64, 64);
  Shape2D circle = Shape2D::Circle({32, 32}, 20);
  float area = 0;
  int partial = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      float c = SpriteCanvas::Coverage(circle, x, y);
      area += c;
      partial += c > 0 && c < 1;
    }
  // Radius 20 gives an area of about 1256.6 pixels, and the sum may be off by one percent, roughly
  // 12.6.
  EXPECT_NEAR(area, Mathf::PI * 400, Mathf::PI * 400 * 0.01f);
  EXPECT_GT(partial, 100);
  // An edge through the middle of a pixel covers half of it.
  Shape2D leftHalf = Shape2D::Box({0, 10}, {10.5f, 20});
  // The box is given by centre and half size, so its right edge lies at x = 10.5. Pixel 10 spans
  // 10 to 11 and is half covered, pixel 9 fully, pixel 11 not at all.
  EXPECT_FLOAT_EQ(SpriteCanvas::Coverage(leftHalf, 10, 10), 0.5f);
  EXPECT_FLOAT_EQ(SpriteCanvas::Coverage(leftHalf, 9, 10), 1.0f);
  EXPECT_FLOAT_EQ(SpriteCanvas::Coverage(leftHalf, 11, 10), 0.0f);
}

TEST(SpriteCanvasCoverage, PaintsOverWithStraightAlphaInTheTexture) {
  SpriteCanvas canvas(8, 8);
  canvas.Fill(Shape2D::Box({2, 4}, {2, 4}), Color(1, 0, 0, 0.5f));  // the left half, pixels 0..3
  canvas.Fill(Shape2D::Box({1, 4}, {1, 4}), Color(0, 0, 1, 1));     // then pixels 0..1 opaque blue
  std::shared_ptr<Texture> t = canvas.ToTexture("test");
  auto px = [&](int x, int y) { return &t->rgba[(static_cast<size_t>(y) * 8 + x) * 4]; };
  // Straight alpha keeps the red at its full 255; premultiplied colour would have been halved
  // along with the alpha.
  EXPECT_EQ(px(3, 3)[0], 255);
  EXPECT_EQ(px(3, 3)[2], 0);
  // Half of 255 is 127.5, which rounds up to 128.
  EXPECT_EQ(px(3, 3)[3], 128);
  // Opaque paint on top replaces the half-clear red completely.
  EXPECT_EQ(px(0, 3)[2], 255);
  EXPECT_EQ(px(0, 3)[3], 255);
  // A clear pixel beside the picture takes its neighbour's colour, so filtering shows no dark fringe.
  EXPECT_EQ(px(4, 3)[3], 0);
  EXPECT_EQ(px(4, 3)[0], 255);
}

// A negative distance means inside. For the last check, the point lies 6 from the centre and the
// radius grows from 1 to 3, leaving a distance of 3; turning a circle changes nothing.
TEST(Shape2DDistance, PlacingAndCombiningKeepInsideAndOutside) {
  struct Probe {
    const char* what;
    Shape2D shape;
    Vector2 point;
    bool inside;
  };
  const Shape2D l = Shape2D::Polygon({{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}});  // an L, not convex
  // The placed probes can be traced back by hand: (16, 9) less the offset (10, 10) is (6, -1),
  // halved (3, -0.5), flipped (3, 0.5), which is in the L's foot. (16, 4) becomes (3, 3), its
  // notch. The turned box reaches 4 upwards only because of its 90 degrees, so (0, 3) would be
  // outside without them.
  const Probe probes[] = {
      {"in the L's foot", l, {3, 0.5f}, true},
      {"in the L's notch", l, {3, 3}, false},
      {"ring hole", Shape2D::Ring({0, 0}, 5, 1), {0, 0}, false},
      {"on the ring", Shape2D::Ring({0, 0}, 5, 1), {0, 5.2f}, true},
      {"arc's span", Shape2D::Arc({0, 0}, 5, 1, 0, 90), {3.5f, 3.5f}, true},
      {"past the arc", Shape2D::Arc({0, 0}, 5, 1, 0, 90), {-3.5f, 3.5f}, false},
      {"turned box", Shape2D::Box({0, 0}, {4, 0.5f}, 0, 90), {0, 3}, true},
      {"union", Shape2D::Circle({0, 0}, 1).Union(Shape2D::Circle({5, 0}, 1)), {5, 0.5f}, true},
      {"minus", Shape2D::Circle({0, 0}, 2).Minus(Shape2D::Circle({0, 0}, 1)), {0, 0.5f}, false},
      {"placed and flipped", l.Placed({10, 10}, 0, 2, true), {16, 9}, true},
      {"placed and flipped, the notch", l.Placed({10, 10}, 0, 2, true), {16, 4}, false},
  };
  for (const Probe& p : probes) EXPECT_EQ(p.shape.DistanceAt(p.point) < 0, p.inside) << p.what;
  // Placing scales the distance with the shape.
  EXPECT_NEAR(Shape2D::Circle({0, 0}, 1).Placed({0, 0}, 30, 3).DistanceAt({6, 0}), 3.0f, 1e-4f);
}
