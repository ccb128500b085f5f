/*
 * Draws small UI scenes and checks the pixels that come out. The fixture puts one canvas over a
 * black camera view; a test adds elements to it, calls Render, then samples points with At or
 * counts matching pixels with Count. Both read the last drawn frame, so a changed property needs
 * another Render before it is checked. Expected positions assume a frame of 108 x 192 pixels:
 * canvas positions run up from the centre, pixel rows run down from the top. The best-fit test
 * draws nothing and compares UiRenderer::FittedSize with TextLayout.
 */
#include <gtest/gtest.h>

#include "engine/render/RenderTexture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/render/gl/FontAtlas.h"
#include "engine/render/gl/TextLayout.h"
#include "engine/render/gl/UiRenderer.h"
#include "tests/engine/render/gl/RenderFixture.h"

using namespace engine;

namespace {

const Color kBlack(0, 0, 0);
const Color kBlue(0.1f, 0.3f, 0.9f);

// A black 3D view under a canvas whose units are ten screen pixels.
class UiRendering : public RenderFixture {
 public:
  void SetUp() override {
    RenderFixture::SetUp();
    MakeCamera({0, 0, -10}, {0, 0, 0}, kBlack);
    canvas = RectTransform::Create("Canvas")->gameObject()->AddComponent<Canvas>();
  }
  // A centre-anchored element; position and size in canvas units (1080 x 1920 across the screen).
  RectTransform* Element(const std::string& name, Vector2 position, Vector2 size) {
    // Parenting to the canvas means SetUp must have run first. A position of {0, 400} ends up 40
    // pixels above the middle row, at row 96 - 40 = 56.
    RectTransform* rt = RectTransform::Create(name, canvas->transform());
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(position);
    return rt;
  }
  Image* MakeImage(Vector2 position, Vector2 size, const Color& color) {
    Image* image = Element("Image", position, size)->gameObject()->AddComponent<Image>();
    image->SetColor(color);
    return image;
  }
  // Counts over the whole frame, so pixels drawn outside the expected rectangle raise the total
  // too.
  int CountNear(const Color& c) const {
    return Count(0, 0, kWidth, kHeight, [&](Pixel p) { return Near(p, c); });
  }

  Canvas* canvas = nullptr;
};

TEST_F(UiRendering, ImageCoversItsRectInItsColourAndNothingElse) {
  // 400 x 200 units right of the centre: 40 x 20 pixels from x 64..104, y 86..106 (top-down).
  MakeImage({300, 0}, {400, 200}, kBlue);
  Render();
  EXPECT_TRUE(Near(At(84, 96), kBlue));
  EXPECT_TRUE(Near(At(60, 96), kBlack));
  EXPECT_TRUE(Near(At(84, 80), kBlack));
  // 800 pixels give or take 5%, which leaves room for edge pixels but not for a rectangle of the
  // wrong size.
  EXPECT_NEAR(CountNear(kBlue), 40 * 20, 40);
}

TEST_F(UiRendering, FillAmountDrawsThatShareOfTheImage) {
  struct Case {
    const char* name;
    Image::FillMethod method;
    float amount;
  };
  const Case cases[] = {
      {"horizontal half", Image::FillMethod::Horizontal, 0.5f},
      {"vertical quarter", Image::FillMethod::Vertical, 0.25f},
      {"radial half", Image::FillMethod::Radial360, 0.5f},
      {"radial three quarters", Image::FillMethod::Radial360, 0.75f},
      {"empty", Image::FillMethod::Horizontal, 0.0f},
  };
  Image* image = MakeImage({0, 0}, {600, 600}, kBlue);  // 60 x 60 pixels
  image->type = Image::Type::Filled;
  // One image serves all the cases, so each case also checks that the shape left by the previous
  // one is gone.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    image->fillMethod = c.method;
    image->SetFillAmount(c.amount);
    Render();
    // The margin is 3600 * 0.03 + 10 = 118 pixels, enough for the slanted or blended edges of a
    // radial fill. Horizontal half, for example, must land between 1682 and 1918.
    EXPECT_NEAR(CountNear(kBlue), 3600 * c.amount, 3600 * 0.03 + 10);
  }
}

TEST_F(UiRendering, HorizontalFillStartsFromItsOrigin) {
  Image* image = MakeImage({0, 0}, {600, 600}, kBlue);  // x 24..84
  image->type = Image::Type::Filled;
  image->fillMethod = Image::FillMethod::Horizontal;
  image->SetFillAmount(0.5f);
  // Origin 0 fills from the left, so half of x 24..84 is blue up to x 54; origin 1 mirrors that.
  // The samples at 30 and 78 lie well inside the two halves.
  image->fillOrigin = 0;
  Render();
  EXPECT_TRUE(Near(At(30, 96), kBlue));
  EXPECT_TRUE(Near(At(78, 96), kBlack));
  image->fillOrigin = 1;
  Render();
  EXPECT_TRUE(Near(At(30, 96), kBlack));
  EXPECT_TRUE(Near(At(78, 96), kBlue));
}

TEST_F(UiRendering, CanvasGroupAlphaFadesEverythingBelowIt) {
  Image* image = MakeImage({0, 0}, {400, 400}, Color(1, 1, 1));
  // The group sits on the image's own object, so its alpha must apply to that object as well as to
  // children. White at 0.5 over black gives mid grey.
  image->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
  Render();
  EXPECT_TRUE(Near(At(kWidth / 2, kHeight / 2), Color(0.5f, 0.5f, 0.5f)));
}

TEST_F(UiRendering, SpriteTexturesTheImage) {
  auto texture = std::make_shared<Texture>();
  texture->width = 2;
  texture->height = 1;
  texture->rgba = {255, 0, 0, 255, 0, 255, 0, 255};  // red left, green right
  Image* image = MakeImage({0, 0}, {800, 400}, Color(1, 1, 1));
  image->sprite = Sprite::Create("halves", texture);
  Render();
  // The image spans x 14..94 with the colour change at 54. Sampling at 29 and 79 keeps away from
  // that seam, where texture filtering may mix red and green.
  const Pixel left = At(kWidth / 2 - 25, kHeight / 2), right = At(kWidth / 2 + 25, kHeight / 2);
  EXPECT_GT(left.r, 200);
  EXPECT_LT(left.g, 60);
  EXPECT_GT(right.g, 200);
  EXPECT_LT(right.r, 60);
}

TEST_F(UiRendering, RenderTextureWinsOverTheSpriteAndShowsEachNewFrame) {
  auto frames = std::make_shared<RenderTexture>(2, 1);
  const uint8_t red[] = {255, 0, 0, 255, 255, 0, 0, 255};
  ASSERT_TRUE(frames->SetPixels(red, sizeof red));
  Image* image = MakeImage({0, 0}, {800, 400}, Color(1, 1, 1));
  // A sprite is set as well, so a red centre shows that the render texture took precedence.
  image->sprite = Sprite::Create("unused", std::make_shared<Texture>());
  image->renderTexture = frames;
  Render();
  EXPECT_GT(At(kWidth / 2, kHeight / 2).r, 200);
  // Drawing clears the flag, which is what lets the next MarkWritten be noticed as a new frame.
  EXPECT_FALSE(frames->dirty);
  // A decoder writes the next frame in place: the picture follows.
  for (size_t i = 0; i < frames->rgba.size(); i += 4) frames->rgba[i] = 0, frames->rgba[i + 2] = 255;
  // The loop above writes straight into the pixel vector, which cannot set the dirty flag by
  // itself; this call announces the change.
  frames->MarkWritten();
  Render();
  EXPECT_LT(At(kWidth / 2, kHeight / 2).r, 60);
  EXPECT_GT(At(kWidth / 2, kHeight / 2).b, 200);
}

TEST_F(UiRendering, TextDrawsGlyphsInsideItsBoxOnly) {
  RectTransform* box = Element("Label", {0, 400}, {1000, 300});  // x 4..104, y 41..71
  Text* text = box->gameObject()->AddComponent<Text>();
  text->fontSize = 120;
  text->alignment = TextAnchor::MiddleCenter;
  text->SetColor(Color(1, 1, 1));
  // The high threshold skips the faint blended edges of glyphs and counts their solid parts.
  auto bright = [](Pixel p) { return p.r > 160 && p.g > 160 && p.b > 160; };
  Render();
  EXPECT_EQ(Count(0, 0, kWidth, kHeight, bright), 0);  // no text yet
  text->text = "HELLO";
  Render();
  const int inside = Count(4, 41, 104, 71, bright);
  EXPECT_GT(inside, 40);
  // Equal counts for the whole frame and for the box mean that no bright pixel lies outside the
  // box.
  EXPECT_EQ(Count(0, 0, kWidth, kHeight, bright), inside);
}

TEST_F(UiRendering, FrameTimeOverlayShowsOnlyWhenAskedFor) {
  auto greenText = [](Pixel p) { return p.g > 150 && p.r < p.g - 40; };
  Render();
  EXPECT_EQ(Count(0, 0, kWidth, 40, greenText), 0);
  RenderSystem& renderer = world.Get<RenderSystem>();
  renderer.showStats = true;
  renderer.stats().frameMs = 16.7;
  Render();
  EXPECT_GT(Count(0, 0, kWidth, 40, greenText), 30);
  EXPECT_EQ(Count(0, 120, kWidth, kHeight, greenText), 0);  // it stays in its corner
}

TEST_F(UiRendering, BestFitPicksTheLargestSizeThatFits) {
  auto font = FontAtlas::Load(RenderSystem::kBoldFont, 84);
  ASSERT_NE(font, nullptr);
  RectTransform* box = Element("Label", {0, 0}, {300, 100});
  Text* text = box->gameObject()->AddComponent<Text>();
  text->text = "A LONG LABEL";
  text->fontSize = 60;
  // The set size comes back unchanged while best fit is off.
  EXPECT_EQ(UiRenderer::FittedSize(*font, *text, box->size()), 60);  // without best fit: as set
  text->resizeTextForBestFit = true;
  text->resizeTextMinSize = 10;
  text->resizeTextMaxSize = 200;
  const int size = UiRenderer::FittedSize(*font, *text, box->size());
  // Lays the text out again at a given size and applies the box limits of 300 x 100 units, with
  // half a unit of slack for rounding.
  auto fits = [&](int s) {
    TextLayout::Block b = TextLayout::Set(*font, text->text, static_cast<float>(s), 1, 300);
    return b.size.y <= 100.5f && b.widestWord <= 300.5f;
  };
  // Strictly between the limits, so the result comes from fitting and not from clamping to either
  // end.
  EXPECT_GT(size, 10);
  EXPECT_LT(size, 200);
  EXPECT_TRUE(fits(size));
  // One size larger must fail; together with the line above this pins the answer to the largest
  // whole size that fits.
  EXPECT_FALSE(fits(size + 1));
  text->resizeTextMinSize = 150;  // never below the minimum, even when it does not fit
  EXPECT_EQ(UiRenderer::FittedSize(*font, *text, box->size()), 150);
}

}  // namespace
