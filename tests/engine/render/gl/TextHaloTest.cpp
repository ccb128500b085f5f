#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/gl/FrameStats.h"
#include "engine/render/gl/GpuTextureCache.h"
#include "engine/render/gl/OffscreenContext.h"
#include "engine/render/gl/OffscreenTarget.h"
#include "engine/render/gl/QuadBatch.h"
#include "engine/render/gl/TextHalo.h"

namespace engine {
namespace {

// The layers one by one, as blending draws them: each blends the same colour with its own alpha.
float BlendLayers(float colour, float under, float textAlpha, float shadow, const float (&outline)[8]) {
  float d = under;
  const float a0 = TextHalo::kShadowAlpha * textAlpha * shadow;
  d = colour * a0 + d * (1 - a0);
  for (float c : outline) {
    const float a = TextHalo::kOutlineAlpha * textAlpha * c;
    d = colour * a + d * (1 - a);
  }
  return d;
}

TEST(TextHaloTest, OneBlendWithTheCombinedAlphaEqualsTheLayersOneByOne) {
  struct Case {
    float textAlpha, shadow;
    float outline[8];
  };
  const Case cases[] = {
      {1, 0, {0, 0, 0, 0, 0, 0, 0, 0}},          // nothing under this pixel
      {1, 1, {1, 1, 1, 1, 1, 1, 1, 1}},          // inside the glyph: every layer covers it
      {1, 0.5f, {0, 1, 0.25f, 0, 0.75f, 0, 0, 1}},  // an edge
      {0.4f, 1, {0.5f, 0.5f, 0.5f, 0.5f, 0, 0, 0, 0}},  // fading text
      {0, 1, {1, 1, 1, 1, 1, 1, 1, 1}},          // faded out
  };
  for (const Case& c : cases) {
    for (float under : {0.0f, 0.3f, 1.0f}) {
      const float a = TextHalo::Combined(c.textAlpha, c.shadow, c.outline);
      EXPECT_NEAR(0.2f * a + under * (1 - a), BlendLayers(0.2f, under, c.textAlpha, c.shadow, c.outline), 1e-5f)
          << "text alpha " << c.textAlpha << " over " << under;
    }
  }
  // A lone layer keeps its own alpha.
  const float one[8] = {1, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_NEAR(TextHalo::Combined(1, 0, one), TextHalo::kOutlineAlpha, 1e-6f);
}

// A coverage atlas with one glyph cell and a neighbour whose ink must not leak into the halo.
class TextHaloDrawing : public ::testing::Test {
 public:
  static constexpr int kSide = 96, kAtlas = 32;

  void SetUp() override {
    std::string error;
    ASSERT_NE(OffscreenContext::Shared(&error), nullptr) << error;
    target = std::make_unique<OffscreenTarget>(kSide, kSide);
    std::vector<uint8_t> coverage(kAtlas * kAtlas, 0);
    for (int y = 0; y < kAtlas; ++y)
      for (int x = 0; x < kAtlas; ++x) {
        // The glyph: a ring in the cell [2, 18) x [2, 18); the neighbour fills [19, 32) solid.
        const int dx = x - 10, dy = y - 10;
        const int r2 = dx * dx + dy * dy;
        if (x >= 2 && x < 18 && y >= 2 && y < 18 && r2 >= 9 && r2 <= 49) coverage[y * kAtlas + x] = 255;
        if (x >= 19) coverage[y * kAtlas + x] = 255;
      }
    texture = GpuTextureCache::Create(kAtlas, kAtlas, 1, coverage.data(), true);
  }
  void TearDown() override {
    glDeleteTextures(1, &texture);
    target.reset();
  }

  std::vector<uint8_t> Draw(bool oneLayerAtATime, float textAlpha) {
    int w = 0, h = 0;
    EXPECT_TRUE(target->BeginFrame(w, h));
    glViewport(0, 0, w, h);
    glClearColor(0.9f, 0.95f, 1.0f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const Matrix4x4 screen = glm::ortho(0.0f, float(kSide), 0.0f, float(kSide), -1.0f, 1.0f);
    // The glyph's cell drawn 3 pixels a texel, upright: v runs down the atlas, y up the screen. Off the
    // pixel grid, as text lies: a copy's edge through a pixel's centre is a toss-up either way.
    const Vector2 lo(24.37f, 24.21f), hi(72.37f, 72.21f);
    const Vector2 uvLo(2.0f / kAtlas, 18.0f / kAtlas), uvHi(18.0f / kAtlas, 2.0f / kAtlas);
    const float o = 2.3f;
    const Vector2 drop(1.4f, -3.3f);
    const Color dark(0.08f, 0.1f, 0.22f);
    if (oneLayerAtATime) {
      QuadBatch batch(stats);
      batch.Begin(screen);
      batch.SetTexture(texture, QuadBatch::Kind::Coverage);
      auto copy = [&](Vector2 offset, float alpha) {
        const Color c(dark.r, dark.g, dark.b, alpha);
        auto v = [&](float x, float y, float u, float t) {
          return QuadBatch::Vertex{Vector3(x + offset.x, y + offset.y, 0), {u, t}, c};
        };
        batch.Quad(v(lo.x, lo.y, uvLo.x, uvLo.y), v(hi.x, lo.y, uvHi.x, uvLo.y), v(hi.x, hi.y, uvHi.x, uvHi.y),
                   v(lo.x, hi.y, uvLo.x, uvHi.y));
      };
      copy(drop, TextHalo::kShadowAlpha * textAlpha);
      for (Vector2 d : {Vector2(-1, 0), Vector2(1, 0), Vector2(0, -1), Vector2(0, 1), Vector2(-0.7f, -0.7f),
                        Vector2(0.7f, -0.7f), Vector2(-0.7f, 0.7f), Vector2(0.7f, 0.7f)})
        copy(d * o, TextHalo::kOutlineAlpha * textAlpha);
      batch.Flush();
    } else {
      TextHalo halo(stats);
      halo.Begin(screen, texture, dark);
      const Vector2 perUnit = (uvHi - uvLo) / (hi - lo);
      const Vector4 rect(uvLo.x, uvHi.y, uvHi.x, uvLo.y);
      const Vector4 reach(o * perUnit.x, o * perUnit.y, drop.x * perUnit.x, drop.y * perUnit.y);
      const float grow = 4;
      const Vector2 l = lo - Vector2(grow), u = hi + Vector2(grow);
      const Vector2 tl = uvLo - grow * perUnit, tu = uvHi + grow * perUnit;
      auto v = [&](float x, float y, float s, float t) {
        return TextHalo::Vertex{Vector3(x, y, 0), {s, t}, rect, reach, textAlpha};
      };
      halo.Quad(v(l.x, l.y, tl.x, tl.y), v(u.x, l.y, tu.x, tl.y), v(u.x, u.y, tu.x, tu.y), v(l.x, u.y, tl.x, tu.y));
      halo.Flush();
    }
    target->EndFrame();
    return target->ReadPixels();
  }

  FrameStats stats;
  std::unique_ptr<OffscreenTarget> target;
  unsigned texture = 0;
};

// The grown quad reaches past the glyph's cell into the neighbour's solid ink: a halo that read it
// would differ from the layers by far more than rounding.
TEST_F(TextHaloDrawing, OnePassLooksLikeTheNineLayers) {
  for (float textAlpha : {1.0f, 0.5f}) {
    SCOPED_TRACE(textAlpha);
    const std::vector<uint8_t> layers = Draw(true, textAlpha);
    const std::vector<uint8_t> halo = Draw(false, textAlpha);
    ASSERT_EQ(layers.size(), halo.size());
    int worst = 0, inked = 0;
    for (size_t i = 0; i < layers.size(); i += 4) {
      for (size_t k = 0; k < 3; ++k) worst = std::max(worst, std::abs(int(layers[i + k]) - int(halo[i + k])));
      inked += layers[i] < 200 ? 1 : 0;  // darkened by the halo (the background's red is 230)
    }
    // Only the rounding of each blend to 8 bits differs.
    EXPECT_LE(worst, 6);
    EXPECT_GT(inked, 400) << "the halo drew too little to compare";
  }
}

}  // namespace
}  // namespace engine
