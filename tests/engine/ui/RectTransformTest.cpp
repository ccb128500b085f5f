#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Transform.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

void ExpectRect(const Rect& actual, const Rect& expected, float eps = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
  EXPECT_NEAR(actual.width, expected.width, eps);
  EXPECT_NEAR(actual.height, expected.height, eps);
}

class RectTransforms : public engine::UiFixture {
 public:
  Canvas* canvas = MakeCanvas();
};

struct Layout {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Rect at1080;  // screen pixels on a 1080x1920 screen
};

// Elements directly on the canvas, which is 1080x1920 canvas units on both screens of the table.
const Layout kLayouts[] = {
    {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {440, 910, 200, 100}},
    {"centre, offset",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {100, -200},
     {200, 100},
     {540, 710, 200, 100}},
    {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {50, -50}, {300, 120}, {50, 1750, 300, 120}},
    {"bottom-right corner", {1, 0}, {1, 0}, {1, 0}, {-20, 20}, {100, 100}, {960, 20, 100, 100}},
    {"top anchor, centre pivot",
     {0.5f, 1},
     {0.5f, 1},
     {0.5f, 0.5f},
     {0, -100},
     {400, 100},
     {340, 1770, 400, 100}},
    {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 100}, {-100, 200}, {50, 100, 980, 200}},
    {"full screen", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1080, 1920}},
    {"stretched, inset, pivot off centre",
     {0, 0},
     {1, 1},
     {0, 0},
     {10, 20},
     {-40, -60},
     {10, 20, 1040, 1860}},
};

TEST_F(RectTransforms, AnchorsAndPivotsPlaceElementsOnFullAndHalfSizeScreens) {
  for (const Layout& l : kLayouts) {
    SCOPED_TRACE(l.name);
    RectTransform* rt = RectTransform::Create(l.name, canvas->transform());
    rt->anchorMin = l.anchorMin;
    rt->anchorMax = l.anchorMax;
    rt->pivot = l.pivot;
    rt->sizeDelta = l.sizeDelta;
    rt->SetAnchoredPosition(l.anchoredPosition);
    Screen::SetResolution(1080, 1920);
    ExpectRect(rt->GetScreenRect(), l.at1080);
    // A half-size screen scales the canvas by one half: the same layout in half the pixels.
    Screen::SetResolution(540, 960);
    ExpectRect(rt->GetScreenRect(),
               Rect(l.at1080.x / 2, l.at1080.y / 2, l.at1080.width / 2, l.at1080.height / 2));
    EXPECT_EQ(rt->anchoredPosition(), l.anchoredPosition);
  }
}

TEST_F(RectTransforms, ChildrenAreLaidOutInsideTheirParent) {
  // A 400x400 panel right of centre, a 50x50 badge in its top-right corner, a bar along its bottom.
  RectTransform* panel = MakeRect("panel", canvas, {100, 0}, {400, 400});
  RectTransform* badge = RectTransform::Create("badge", panel->transform());
  badge->anchorMin = badge->anchorMax = badge->pivot = Vector2(1, 1);
  badge->sizeDelta = {50, 50};
  RectTransform* bar = RectTransform::Create("bar", panel->transform());
  bar->anchorMin = {0, 0};
  bar->anchorMax = {1, 0};
  bar->pivot = {0.5f, 0};
  bar->sizeDelta = {-20, 30};
  bar->SetAnchoredPosition({0, 10});
  RectTransform* cover = RectTransform::Create("cover", panel->transform());
  cover->SetAnchoredPosition({30, 40});
  cover->StretchToParent();  // whatever it had, it now fills the panel
  ExpectRect(panel->GetScreenRect(), {440, 760, 400, 400});
  ExpectRect(badge->GetScreenRect(), {790, 1110, 50, 50});
  ExpectRect(bar->GetScreenRect(), {450, 770, 380, 30});
  ExpectRect(cover->GetScreenRect(), {440, 760, 400, 400});
  // Resizing the parent keeps each child on its anchors.
  panel->sizeDelta = {600, 400};
  ExpectRect(badge->GetScreenRect(), {890, 1110, 50, 50});
  ExpectRect(bar->GetScreenRect(), {350, 770, 580, 30});
  ExpectRect(cover->GetScreenRect(), {340, 760, 600, 400});
}

TEST_F(RectTransforms, ScaleAndRotationTurnAboutThePivot) {
  RectTransform* button = MakeRect("button", canvas, {0, 0}, {200, 100});
  button->transform()->SetLocalScale({0.8f, 0.8f, 0.8f});  // a pressed-in upgrade button
  ExpectRect(button->GetScreenRect(), {460, 920, 160, 80});

  RectTransform* tag = MakeRect("tag", canvas, {0, 0}, {200, 100});
  tag->pivot = {0, 0};
  tag->transform()->SetLocalEulerAngles({0, 0, 90});  // counter-clockwise on screen
  ExpectRect(tag->GetScreenRect(), {440, 960, 100, 200});
  EXPECT_TRUE(tag->ContainsScreenPoint({490, 1100}));
  EXPECT_FALSE(tag->ContainsScreenPoint({600, 980}));  // inside the unrotated box only

  button->transform()->SetLocalScale({0, 0, 0});
  EXPECT_FALSE(button->ContainsScreenPoint({540, 960}));
}

TEST_F(RectTransforms, TheTransformsLocalPositionAndAnchoredPositionMoveTogether) {
  RectTransform* top = MakeRect("top", canvas, {0, -100}, {200, 100});
  top->anchorMin = top->anchorMax = Vector2(0.5f, 1);
  Frame();  // the frame lays the new anchors out before any game code reads the Transform
  // A tween moves the Transform; the element follows and anchoredPosition reads the move.
  Vector3 local = top->transform()->localPosition();
  top->transform()->SetLocalPosition(local + Vector3(280, 0, 0));
  EXPECT_EQ(top->anchoredPosition(), Vector2(280, -100));
  ExpectRect(top->GetScreenRect(), {720, 1770, 200, 100});
  // Changing the screen's shape keeps anchoredPosition, so the element stays under the top edge.
  Screen::SetResolution(1080, 2340);
  ExpectRect(top->GetScreenRect(), {720, 2190, 200, 100});
  EXPECT_EQ(top->anchoredPosition(), Vector2(280, -100));
  EXPECT_FLOAT_EQ(top->transform()->localPosition().y, 2340 / 2.0f - 100);
  // Moving to another parent keeping the screen place.
  RectTransform* panel = MakeRect("panel", canvas, {0, 0}, {500, 500});
  top->transform()->SetParent(panel->transform());
  ExpectRect(top->GetScreenRect(), {720, 2190, 200, 100});
}

TEST_F(RectTransforms, AnObjectPlacedBeforeItBecameUiKeepsItsPlace) {
  auto* go = GameObject::Create("late", canvas->transform());
  go->transform()->SetLocalPosition({100, 200, 0});
  auto* rt = go->AddComponent<RectTransform>();
  EXPECT_EQ(rt->anchoredPosition(), Vector2(100, 200));
  EXPECT_EQ(rt->GetScreenCenter(), Vector2(640, 1160));
  // New anchors keep anchoredPosition, as in the phone engine: the element moves with its anchor.
  rt->anchorMin = rt->anchorMax = Vector2(0, 0);
  ExpectRect(rt->GetScreenRect(), {50, 150, 100, 100});
  EXPECT_EQ(rt->transform()->localPosition(), Vector3(-440, -760, 0));
}

TEST_F(RectTransforms, UiWorldSpaceIsScreenPixels) {
  Screen::SetResolution(540, 960);
  RectTransform* rt = MakeRect("e", canvas, {200, 100}, {100, 100});
  Vector3 corners[4];
  rt->GetWorldCorners(corners);
  EXPECT_EQ(corners[0], Vector3(345, 505, 0));  // bottom-left, then clockwise
  EXPECT_EQ(corners[2], Vector3(395, 555, 0));
  EXPECT_EQ(rt->transform()->position(), Vector3(370, 530, 0));
  EXPECT_EQ(rt->GetScreenCenter(), Vector2(370, 530));
}

TEST_F(RectTransforms, TheCanvasScalerMatchesWidthHeightOrBetween) {
  struct Case {
    int width, height;
    float match, scale;
    Vector2 canvasSize;
  };
  const Case cases[] = {
      {1080, 1920, 0, 1, {1080, 1920}},
      {540, 960, 0, 0.5f, {1080, 1920}},
      {540, 960, 1, 0.5f, {1080, 1920}},
      {1080, 2340, 0, 1, {1080, 2340}},  // a taller phone: more height, same width
      {1080, 2340, 1, 2340 / 1920.0f, {1080 * 1920 / 2340.0f, 1920}},
      {1536, 2048, 0.5f, std::sqrt(1536 / 1080.0f * 2048 / 1920.0f), {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " match " << c.match);
    Screen::SetResolution(c.width, c.height);
    canvas->matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5);
    Vector2 size = canvas->size();
    if (c.canvasSize != Vector2(0, 0)) {
      EXPECT_NEAR(size.x, c.canvasSize.x, 1e-2);
      EXPECT_NEAR(size.y, c.canvasSize.y, 1e-2);
    }
    EXPECT_NEAR(size.x * canvas->scaleFactor(), c.width, 1e-2);  // the canvas always covers the screen
    EXPECT_NEAR(size.y * canvas->scaleFactor(), c.height, 1e-2);
  }
}

TEST_F(RectTransforms, DrawOrderFollowsCanvasesThenTheHierarchy) {
  Image* back = MakeImage("back", canvas, {0, 0}, {10, 10});
  RectTransform* panel = MakeRect("panel", canvas, {0, 0}, {10, 10});
  Image* inPanel = MakeImage("inPanel", panel, {0, 0}, {10, 10});
  Image* front = MakeImage("front", canvas, {0, 0}, {10, 10});
  Canvas* overlay = MakeCanvas("overlay", 10);
  Image* top = MakeImage("top", overlay, {0, 0}, {10, 10});
  Canvas* under = MakeCanvas("under", -1);
  Image* bottom = MakeImage("bottom", under, {0, 0}, {10, 10});
  EXPECT_EQ(Canvas::GraphicsInDrawOrder(), (std::vector<Graphic*>{bottom, back, inPanel, front, top}));

  // A nested canvas without its own sorting draws in place; a disabled one hides what it holds.
  auto* nested = panel->gameObject()->AddComponent<Canvas>();
  EXPECT_EQ(Canvas::GraphicsInDrawOrder(), (std::vector<Graphic*>{bottom, back, inPanel, front, top}));
  nested->SetEnabled(false);
  EXPECT_EQ(Canvas::GraphicsInDrawOrder(), (std::vector<Graphic*>{bottom, back, front, top}));
  nested->SetEnabled(true);
  front->SetEnabled(false);
  overlay->gameObject()->SetActive(false);
  EXPECT_EQ(Canvas::GraphicsInDrawOrder(), (std::vector<Graphic*>{bottom, back, inPanel}));
}

}  // namespace
