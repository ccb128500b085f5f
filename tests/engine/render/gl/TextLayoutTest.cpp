/*
 * Checks how text becomes glyph quads: UTF-8 decoding, quad placement, scaling with size, line
 * breaking and alignment. The layout tests share one atlas, loaded at size 32 before the first
 * test and freed after the last, and pass it to TextLayout::Set with varying text and options.
 * Expected sizes come from other layouts of the same font, not from fixed font metrics.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/gl/FontAtlas.h"
#include "engine/render/gl/RenderSystem.h"
#include "engine/render/gl/TextLayout.h"

using namespace engine;

namespace {

class TextLayouts : public ::testing::Test {
 public:
  static void SetUpTestSuite() { font = FontAtlas::Load(RenderSystem::kRegularFont, 32).release(); }
  static void TearDownTestSuite() {
    delete font;
    font = nullptr;
  }
  // A fatal failure here makes gtest skip the test body, so the tests can dereference font without
  // checking it.
  void SetUp() override { ASSERT_NE(font, nullptr) << "DejaVu Sans is missing"; }
  static FontAtlas* font;
};
FontAtlas* TextLayouts::font = nullptr;

TEST_F(TextLayouts, MissingFontFileGivesNoAtlas) {
  EXPECT_EQ(FontAtlas::Load("/no/such/font.ttf", 32), nullptr);
}

TEST_F(TextLayouts, DecodesUtf8AndReplacesBrokenSequences) {
  EXPECT_EQ(TextLayout::Decode("Ab"), (std::vector<uint32_t>{'A', 'b'}));
  // Two bytes carry 5 + 6 bits: 0x03 << 6 | 0x17 = 0xD7.
  EXPECT_EQ(TextLayout::Decode("\xC3\x97"), (std::vector<uint32_t>{0xD7}));     // ×
  EXPECT_EQ(TextLayout::Decode("\xE2\x82\xAC"), (std::vector<uint32_t>{0x20AC}));  // €
  EXPECT_EQ(TextLayout::Decode("\xC3"), (std::vector<uint32_t>{'?'}));          // cut short
  // The x is no continuation byte, so it must survive as a character of its own.
  EXPECT_EQ(TextLayout::Decode("\xC3x"), (std::vector<uint32_t>{'?', 'x'}));
}

TEST_F(TextLayouts, OneQuadPerVisibleGlyphBelowTheOrigin) {
  TextLayout::Block b = TextLayout::Set(*font, "AB C", 20);
  ASSERT_EQ(b.quads.size(), 3u);  // the space draws nothing
  for (const TextQuad& q : b.quads) {
    // y grows upwards from the block's top at 0, so glyphs lie between -size.y and 0.
    EXPECT_LE(q.max.y, 0.01f);
    EXPECT_GE(q.min.x, -0.5f);
    EXPECT_LE(q.max.x, b.size.x + 0.5f);
    EXPECT_GE(q.min.y, -b.size.y - 0.5f);
  }
  EXPECT_LT(b.quads[0].max.x, b.quads[1].min.x + 1);  // in reading order
}

TEST_F(TextLayouts, SizeScalesTheBlock) {
  TextLayout::Block small = TextLayout::Set(*font, "Bell", 10), large = TextLayout::Set(*font, "Bell", 40);
  EXPECT_NEAR(large.size.x, small.size.x * 4, 0.05f * large.size.x);
  EXPECT_NEAR(large.size.y, small.size.y * 4, 0.05f * large.size.y);
}

TEST_F(TextLayouts, WordsWrapAtTheWidthAndNewlinesBreak) {
  const float line = TextLayout::Set(*font, "x", 20).size.y;
  struct Case {
    const char* text;
    float wrap;
    int lines;
  };
  const Case cases[] = {
      {"ring the bell", 0, 1},
      {"ring the bell", 60, 3},
      {"ring\nthe bell", 0, 2},
      {"ring\n\nbell", 0, 3},
      {"unbreakable", 10, 1},  // a word wider than the line stays whole
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TextLayout::Block b = TextLayout::Set(*font, c.text, 20, 1, c.wrap);
    // An empty line counts in full: "ring\n\nbell" is three lines high.
    EXPECT_NEAR(b.size.y, line * static_cast<float>(c.lines), 0.01f);
    // A wrap of 0 sets no limit, and the single overlong word may stick out past its limit of 10.
    if (c.wrap > 0 && c.lines > 1) {
      EXPECT_LE(b.size.x, c.wrap + 0.01f);
    }
  }
}

TEST_F(TextLayouts, AlignmentPlacesEachLineInTheSpan) {
  const float span = 400;
  TextLayout::Block left = TextLayout::Set(*font, "bell", 20, 1, 0, 0, span);
  TextLayout::Block centre = TextLayout::Set(*font, "bell", 20, 1, 0, 1, span);
  TextLayout::Block right = TextLayout::Set(*font, "bell", 20, 1, 0, 2, span);
  const float width = left.size.x;
  // Subtracting the left-aligned position cancels the glyph's own offset. A width of 40 would give
  // shifts of 180 and 360.
  EXPECT_NEAR(centre.quads[0].min.x - left.quads[0].min.x, (span - width) / 2, 0.01f);
  EXPECT_NEAR(right.quads[0].min.x - left.quads[0].min.x, span - width, 0.01f);
}

}  // namespace
