/*
 * Turns a TrueType file into one square coverage sheet and a table of glyph quads. Load finds the
 * sheet's side with a trial packing, rasterises once, then converts the font's metrics and quads
 * to y-up pixels. A failed step returns null, so a caller never receives a half-filled atlas. Find
 * then needs just a subtraction to reach a glyph.
 */
#include "engine/render/gl/FontAtlas.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include <fstream>
#include <iterator>

namespace engine {

namespace {

// The trial and the real packing must share these two values, or the side found might not hold the
// glyphs.
constexpr int kPadding = 2, kOversampling = 2;

// The side of the smallest square sheet, 256 to 4096 and a power of two, that holds all `count`
// glyphs from kFirst at `pixelSize`; 0 when none does.
int SheetSide(const stbtt_fontinfo& info, float pixelSize, int count) {
  std::vector<stbtt_packedchar> unused(static_cast<size_t>(count));
  std::vector<stbrp_rect> rects(static_cast<size_t>(count));
  stbtt_pack_range range{};
  // The macro makes stb read the size as the em rather than as the height from ascent to descent.
  // Load's packing and its metric scale use the em as well, so the three must change together.
  range.font_size = STBTT_POINT_SIZE(pixelSize);
  range.first_unicode_codepoint_in_range = static_cast<int>(FontAtlas::kFirst);
  range.num_chars = count;
  range.chardata_for_range = unused.data();
  for (int side = 256; side <= 4096; side *= 2) {
    stbtt_pack_context pack;
    // With no pixel buffer stb only sets up the packer; the steps below place rectangles and draw
    // nothing.
    if (!stbtt_PackBegin(&pack, nullptr, side, side, 0, kPadding, nullptr)) return 0;
    stbtt_PackSetOversampling(&pack, kOversampling, kOversampling);
    const int n = stbtt_PackFontRangesGatherRects(&pack, &info, &range, 1, rects.data());
    stbtt_PackFontRangesPackRects(&pack, rects.data(), n);
    stbtt_PackEnd(&pack);
    bool all = true;
    // One glyph left unplaced rejects this side, and the next try doubles it, as from 256 to 512.
    for (int i = 0; i < n; ++i) all = all && rects[static_cast<size_t>(i)].was_packed;
    if (all) return side;
  }
  return 0;
}

}  // namespace

std::unique_ptr<FontAtlas> FontAtlas::Load(const std::string& path, float pixelSize) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  stbtt_fontinfo info;
  // The font info points into these bytes instead of copying them, so the vector has to live until
  // the last stb call.
  if (ttf.empty() || !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) return nullptr;

  auto atlas = std::unique_ptr<FontAtlas>(new FontAtlas());
  atlas->pixelSize_ = pixelSize;
  const int count = static_cast<int>(kLast - kFirst + 1);
  std::vector<stbtt_packedchar> packed(static_cast<size_t>(count));
  // The smallest sheet every glyph fits on, found by placing the glyphs' boxes alone: packing into
  // a sheet too small would draw most glyphs before it gave up, at every size tried.
  const int side = SheetSide(info, pixelSize, count);
  if (side == 0) return nullptr;
  atlas->width_ = atlas->height_ = side;
  atlas->coverage_.assign(static_cast<size_t>(side) * static_cast<size_t>(side), 0);
  stbtt_pack_context pack;
  if (!stbtt_PackBegin(&pack, atlas->coverage_.data(), side, side, 0, kPadding, nullptr)) return nullptr;
  stbtt_PackSetOversampling(&pack, kOversampling, kOversampling);
  const bool fits = stbtt_PackFontRange(&pack, ttf.data(), 0, STBTT_POINT_SIZE(pixelSize), static_cast<int>(kFirst),
                                        count, packed.data()) != 0;
  stbtt_PackEnd(&pack);
  if (!fits) return nullptr;

  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  // The metrics come in font units: with 2048 units to the em and a size of 64, an ascent of 1536
  // becomes 48 pixels.
  const float scale = stbtt_ScaleForMappingEmToPixels(&info, pixelSize);
  atlas->ascent_ = static_cast<float>(ascent) * scale;
  atlas->descent_ = static_cast<float>(descent) * scale;
  atlas->lineGap_ = static_cast<float>(gap) * scale;

  atlas->glyphs_.resize(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    // stb moves the pen on by the glyph's advance, so it starts at zero for each glyph and the
    // quad stays relative to its own origin. The final 0 in the call leaves positions unrounded.
    float x = 0, y = 0;
    stbtt_aligned_quad q;
    stbtt_GetPackedQuad(packed.data(), atlas->width_, atlas->height_, i, &x, &y, &q, 0);
    Glyph& g = atlas->glyphs_[static_cast<size_t>(i)];
    g.left = q.x0;
    g.right = q.x1;
    g.top = -q.y0;  // stb's y runs down
    g.bottom = -q.y1;
    g.u0 = q.s0;
    g.v0 = q.t0;
    g.u1 = q.s1;
    g.v1 = q.t1;
    g.advance = packed[static_cast<size_t>(i)].xadvance;
  }
  return atlas;
}

const FontAtlas::Glyph& FontAtlas::Find(uint32_t codepoint) const {
  // The table starts at kFirst, so 'A' (65) is entry 33; a code outside the range becomes '?',
  // entry 31.
  if (codepoint < kFirst || codepoint > kLast) codepoint = '?';
  return glyphs_[codepoint - kFirst];
}

}  // namespace engine
