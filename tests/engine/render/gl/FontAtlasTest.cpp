#include "engine/render/gl/FontAtlas.h"

#include <gtest/gtest.h>
#include <stb/stb_truetype.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "engine/render/gl/RenderSystem.h"

using namespace engine;

namespace {

// What the atlas was before it measured its sheet first: stb's one-call packer tried on sheets from
// 256 up until every glyph fitted.
struct Reference {
  int side = 0;
  std::vector<uint8_t> coverage;
  std::vector<stbtt_packedchar> packed;
};

Reference PackByGrowing(const char* path, float pixelSize) {
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Reference r;
  const int count = static_cast<int>(FontAtlas::kLast - FontAtlas::kFirst + 1);
  r.packed.resize(static_cast<size_t>(count));
  for (int side = 256; side <= 4096; side *= 2) {
    r.side = side;
    r.coverage.assign(static_cast<size_t>(side) * static_cast<size_t>(side), 0);
    stbtt_pack_context pack;
    stbtt_PackBegin(&pack, r.coverage.data(), side, side, 0, 2, nullptr);
    stbtt_PackSetOversampling(&pack, 2, 2);
    const bool fits = stbtt_PackFontRange(&pack, ttf.data(), 0, STBTT_POINT_SIZE(pixelSize),
                                          static_cast<int>(FontAtlas::kFirst), count, r.packed.data()) != 0;
    stbtt_PackEnd(&pack);
    if (fits) break;
  }
  return r;
}

// The sheet is the smallest that holds every glyph, and its pixels and glyph boxes are the ones the
// growing packer made, for each face and size the game bakes.
TEST(FontAtlas, BakesTheSmallestSheetWithTheSamePixels) {
  struct Case {
    const char* path;
    float size;
  } cases[] = {{RenderSystem::kRegularFont, 15}, {RenderSystem::kBoldFont, 28}, {RenderSystem::kBoldFont, 84}};
  for (const Case& c : cases) {
    const std::unique_ptr<FontAtlas> atlas = FontAtlas::Load(c.path, c.size);
    ASSERT_NE(atlas, nullptr) << c.path;
    const Reference expected = PackByGrowing(c.path, c.size);
    EXPECT_EQ(atlas->width(), expected.side) << c.size;
    EXPECT_EQ(atlas->height(), expected.side) << c.size;
    EXPECT_TRUE(atlas->coverage() == expected.coverage) << "the pixels of " << c.path << " at " << c.size;
    for (uint32_t code : {uint32_t{'A'}, uint32_t{'g'}, uint32_t{'7'}, uint32_t{0xE9}, FontAtlas::kLast}) {
      float x = 0, y = 0;
      stbtt_aligned_quad q;
      stbtt_GetPackedQuad(expected.packed.data(), expected.side, expected.side, static_cast<int>(code - FontAtlas::kFirst),
                          &x, &y, &q, 0);
      const FontAtlas::Glyph& g = atlas->Find(code);
      EXPECT_EQ(g.u0, q.s0) << code;
      EXPECT_EQ(g.v1, q.t1) << code;
      EXPECT_EQ(g.left, q.x0) << code;
      EXPECT_EQ(g.bottom, -q.y1) << code;
      EXPECT_EQ(g.advance, x) << code;
    }
  }
}

TEST(FontAtlas, AMissingOrEmptyFontBakesNothing) {
  EXPECT_EQ(FontAtlas::Load("/nonexistent/font.ttf", 20), nullptr);
  EXPECT_EQ(FontAtlas::Load("/dev/null", 20), nullptr);
}

}  // namespace
