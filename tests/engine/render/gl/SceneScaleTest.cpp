#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include <utility>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/render/gl/RenderFixture.h"

using namespace engine;

namespace {

const Color kBackground(0.1f, 0.2f, 0.3f);
const Color kRed(0.9f, 0.1f, 0.1f);
const Color kBlue(0.1f, 0.3f, 0.9f);

// A red cube in the middle of the view under a blue UI bar across the top.
class SceneScale : public RenderFixture {
 public:
  void SetUp() override {
    RenderFixture::SetUp();
    MakeCamera({0, 0, -5}, {0, 0, 0}, kBackground);
    auto red = std::make_shared<Material>("Unlit", "Red");
    red->SetColor("_Color", kRed);
    MakeCube({0, 0, 0}, red);
    auto* canvas = RectTransform::Create("Canvas")->gameObject()->AddComponent<Canvas>();
    RectTransform* bar = RectTransform::Create("Bar", canvas->transform());
    bar->sizeDelta = {610, 130};  // 61 x 13 pixels: odd sizes, so a halved UI could not match
    bar->SetAnchoredPosition({0, 700});
    bar->gameObject()->AddComponent<Image>()->SetColor(kBlue);
  }
  std::vector<uint8_t> DrawAt(float scale) {
    world.Get<RenderSystem>().sceneScale = scale;
    int w = 0, h = 0;
    EXPECT_TRUE(target->BeginFrame(w, h));
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &boundBeforeDraw);
    EXPECT_TRUE(world.Get<RenderSystem>().Draw(w, h));
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &boundAfterDraw);
    target->EndFrame();
    pixels = target->ReadPixels();
    return pixels;
  }
  GLint boundBeforeDraw = 0, boundAfterDraw = 0;
  int CountNear(const Color& c) const {
    return Count(0, 0, kWidth, kHeight, [&](Pixel p) { return Near(p, c); });
  }
};

TEST_F(SceneScale, ASmallerSceneFillsTheTargetAndTheUiStaysExact) {
  const std::vector<uint8_t> full = DrawAt(1);
  // The cube's size counted at half way between its red and the background, so soft edges count fairly.
  auto redder = [](Pixel p) { return p.r > 128; };
  const int red = Count(0, 0, kWidth, kHeight, redder), blue = CountNear(kBlue);
  ASSERT_GT(red, 500);
  ASSERT_GT(blue, 600);
  for (float scale : {0.5f, 0.63f, 0.9f}) {
    SCOPED_TRACE(scale);
    DrawAt(scale);
    // Scaled up to the whole target: the cube keeps its place and size, the background reaches
    // every corner.
    EXPECT_TRUE(Near(At(kWidth / 2, kHeight / 2), kRed));
    for (auto [x, y] : {std::pair{1, kHeight - 2}, {kWidth - 2, kHeight - 2}, {1, 20}, {kWidth - 2, 20}})
      EXPECT_TRUE(Near(At(x, y), kBackground)) << x << "," << y;
    EXPECT_NEAR(Count(0, 0, kWidth, kHeight, redder), red, red / 10);  // a pixel of rounding each side
    // The UI is drawn over it at full size: the same pixels exactly.
    EXPECT_EQ(CountNear(kBlue), blue);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const size_t i = (static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4;
        const bool wasBlue = Near({full[i], full[i + 1], full[i + 2], full[i + 3]}, kBlue);
        if (wasBlue) {
          ASSERT_TRUE(Near(At(x, y), kBlue)) << x << "," << y;
        }
      }
    // The target is bound again afterwards, for whatever draws next.
    EXPECT_EQ(boundAfterDraw, boundBeforeDraw);
  }
  // Back at full size it draws straight into the target, as before.
  EXPECT_EQ(DrawAt(1), full);
}

}  // namespace
