/*
 * Checks the shape, rectangle and colour that UI images hand to drawing, and the registry that
 * finds sprites by name. Filled images return their visible part as a triangle fan in a unit
 * square, with (0, 0) at the bottom left. Small geometry helpers measure that fan's area and test
 * points against it, so the tests do not depend on which vertices the image chooses. The remaining
 * tests compare exact rectangles, colours and sprite pointers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

using Fan = std::vector<Vector2>;

// Twice the signed area of triangle a, b, c: positive when the corners run anticlockwise, negative
// when clockwise and zero when they lie on one line.
float Cross(Vector2 a, Vector2 b, Vector2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

// The area the renderer would fill with the fan's triangles.
float FanArea(const Fan& fan) {
  float area = 0;
  // All triangles share fan[0]. Writing the bound as i + 1 < size keeps an empty fan from wrapping
  // the unsigned size, and fewer than three points give area 0. fabs makes either winding count as
  // filled.
  for (size_t i = 1; i + 1 < fan.size(); ++i) area += std::fabs(Cross(fan[0], fan[i], fan[i + 1])) / 2;
  return area;
}

bool FanCovers(const Fan& fan, Vector2 p) {
  for (size_t i = 1; i + 1 < fan.size(); ++i) {
    // The point is inside a triangle when it lies on the same side of all three edges. Both signs
    // are accepted because anticlockwise fills may wind the other way, and a zero means that
    // points on an edge count as covered.
    float a = Cross(fan[0], fan[i], p), b = Cross(fan[i], fan[i + 1], p), c = Cross(fan[i + 1], fan[0], p);
    if ((a >= 0 && b >= 0 && c >= 0) || (a <= 0 && b <= 0 && c <= 0)) return true;
  }
  return false;
}

class Images : public engine::UiFixture {
 public:
  // A wide 400 x 100 bar, so the unit-square shapes and the aspect test cannot pass by the image
  // happening to be square.
  Image* image = MakeImage("bar", MakeCanvas(), {0, 0}, {400, 100});
};

TEST_F(Images, FillAmountStaysWithinZeroAndOne) {
  // Pairs of the amount set and the amount expected back: values outside the range are clamped,
  // and both limits are kept as they are.
  const float cases[][2] = {{0.4f, 0.4f}, {-0.5f, 0}, {1.7f, 1}, {0, 0}, {1, 1}};
  for (auto& c : cases) {
    image->SetFillAmount(c[0]);
    EXPECT_FLOAT_EQ(image->fillAmount(), c[1]) << c[0];
  }
}

TEST_F(Images, FilledImagesShowThePartTheirFillUncovers) {
  using M = Image::FillMethod;
  struct Case {
    const char* name;
    M method;
    int origin;
    bool clockwise;
    // The area is a fraction of the unit square and equals the amount in every case here. An
    // eighth of a turn from the bottom, for example, is the triangle (0.5, 0.5), (0.5, 0), (0, 0)
    // with area 0.125.
    float amount, area;
    // Area alone would not notice a fill from the wrong side, so these two points fix its place.
    // The three-quarter turn from the top leaves the upper-left quarter open, which is where (0.3,
    // 0.7) lies.
    Vector2 shown, hidden;  // a point inside the shown part and one outside it
  };
  const Case cases[] = {
      {"horizontal from the left", M::Horizontal, 0, true, 0.3f, 0.3f, {0.2f, 0.5f}, {0.4f, 0.5f}},
      {"horizontal from the right", M::Horizontal, 1, true, 0.3f, 0.3f, {0.8f, 0.5f}, {0.6f, 0.5f}},
      {"vertical from the top", M::Vertical, 1, true, 0.25f, 0.25f, {0.5f, 0.9f}, {0.5f, 0.7f}},
      // Clockwise from six o'clock, a quarter turn covers the bottom-left quarter.
      {"radial 360 from the bottom", M::Radial360, 0, true, 0.25f, 0.25f, {0.3f, 0.2f}, {0.7f, 0.2f}},
      {"radial 360 anticlockwise", M::Radial360, 0, false, 0.25f, 0.25f, {0.7f, 0.2f}, {0.3f, 0.2f}},
      {"radial 360 from the top, three quarters",
       M::Radial360,
       2,
       true,
       0.75f,
       0.75f,
       {0.3f, 0.3f},
       {0.3f, 0.7f}},
      {"radial 360 an eighth", M::Radial360, 0, true, 0.125f, 0.125f, {0.2f, 0.1f}, {0.1f, 0.3f}},
      // About the bottom edge's middle, clockwise from the left: the left half.
      {"radial 180 from the bottom", M::Radial180, 0, true, 0.5f, 0.5f, {0.25f, 0.5f}, {0.75f, 0.5f}},
      {"radial 180 from the left", M::Radial180, 1, true, 0.5f, 0.5f, {0.5f, 0.75f}, {0.5f, 0.25f}},
      // About the bottom-left corner, clockwise from straight up: the upper-left triangle.
      {"radial 90 from the bottom-left", M::Radial90, 0, true, 0.5f, 0.5f, {0.2f, 0.8f}, {0.8f, 0.2f}},
      {"radial 90 from the top-right", M::Radial90, 2, false, 0.5f, 0.5f, {0.2f, 0.8f}, {0.8f, 0.2f}},
  };
  image->type = Image::Type::Filled;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->fillClockwise = c.clockwise;
    image->SetFillAmount(c.amount);
    Fan fan = image->FillShape();
    EXPECT_NEAR(FanArea(fan), c.area, 1e-4);
    EXPECT_TRUE(FanCovers(fan, c.shown));
    EXPECT_FALSE(FanCovers(fan, c.hidden));
    // The limits are checked for every method: zero gives no fan at all and one gives the whole
    // square, whatever the origin and direction.
    image->SetFillAmount(0);
    EXPECT_TRUE(image->FillShape().empty());
    image->SetFillAmount(1);
    EXPECT_NEAR(FanArea(image->FillShape()), 1, 1e-4);
  }
  image->type = Image::Type::Simple;  // a simple image ignores its fill
  image->SetFillAmount(0.1f);
  EXPECT_NEAR(FanArea(image->FillShape()), 1, 1e-4);
}

TEST_F(Images, PreserveAspectFitsTheSpriteAtThePivot) {
  auto texture = std::make_shared<Texture>();
  texture->width = 64;
  texture->height = 64;
  image->sprite = Sprite::Create("square", texture);
  EXPECT_EQ(image->DrawRect(), Rect(-200, -50, 400, 100));
  image->preserveAspect = true;
  // The square sprite is limited by the height of 100, so it shrinks to 100 x 100 and sits around
  // the central pivot.
  EXPECT_EQ(image->DrawRect(), Rect(-50, -50, 100, 100));
  image->rectTransform()->pivot = {0, 0.5f};
  // With the pivot on the left edge the rectangle starts at x = 0, and the fitted sprite moves to
  // that end instead of staying in the middle.
  EXPECT_EQ(image->DrawRect(), Rect(0, -50, 100, 100));
}

TEST_F(Images, DrawColourCombinesColourTintAndCanvasGroups) {
  image->SetColor(Color(1, 0.5f, 0, 0.8f));
  image->tint = Color(0.5f, 1, 1, 1);
  // The parent here is the canvas object, so this group lies above the image's own group.
  auto* panel = image->transform()->parent()->gameObject()->AddComponent<CanvasGroup>();
  panel->alpha = 0.5f;
  auto* inner = image->gameObject()->AddComponent<CanvasGroup>();
  inner->alpha = 0.5f;
  // Colour and tint multiply per channel, red being 1 * 0.5. Alpha is also multiplied by both
  // groups: 0.8 * 0.5 * 0.5 = 0.2.
  EXPECT_EQ(image->DrawColor(), Color(0.5f, 0.5f, 0, 0.2f));
  inner->ignoreParentGroups = true;
  // Ignoring the parents drops the outer 0.5 but keeps the inner group's own alpha, so 0.8 * 0.5 =
  // 0.4.
  EXPECT_EQ(image->DrawColor(), Color(0.5f, 0.5f, 0, 0.4f));
}

TEST(Sprites, TheRegistryFindsSpritesByName) {
  auto texture = std::make_shared<Texture>();
  texture->width = 256;
  texture->height = 128;
  auto whole = Sprite::Create("test-whole", texture);
  // With no rectangle given, the sprite covers the whole texture. Its world size works out at 100
  // pixels to a unit.
  EXPECT_EQ(whole->rect, Rect(0, 0, 256, 128));
  EXPECT_EQ(whole->worldSize(), Vector2(2.56f, 1.28f));
  EXPECT_EQ(Sprite::Find("test-whole"), nullptr);  // made, not yet registered
  Sprite::Register(whole);
  EXPECT_EQ(Sprite::Find("test-whole"), whole);
  auto part = Sprite::Create("test-whole", texture, Rect(0, 0, 128, 128), {0.5f, 0});
  Sprite::Register(part);  // the same name again replaces the first
  EXPECT_EQ(Sprite::Find("test-whole"), part);
  // The registry is reached through static calls, so removing the name also keeps this sprite from
  // lingering for later tests.
  Sprite::Unregister("test-whole");
  EXPECT_EQ(Sprite::Find("test-whole"), nullptr);
}

}  // namespace
