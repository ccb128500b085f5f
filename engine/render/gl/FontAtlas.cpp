#include "engine/render/gl/FontAtlas.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include <fstream>
#include <iterator>

namespace engine {

std::unique_ptr<FontAtlas> FontAtlas::Load(const std::string& path, float pixelSize) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  stbtt_fontinfo info;
  if (ttf.empty() || !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) return nullptr;

  auto atlas = std::unique_ptr<FontAtlas>(new FontAtlas());
  atlas->pixelSize_ = pixelSize;
  const int count = static_cast<int>(kLast - kFirst + 1);
  std::vector<stbtt_packedchar> packed(static_cast<size_t>(count));
  // Grow the sheet until every glyph fits.
  for (int side = 256; side <= 4096; side *= 2) {
    atlas->width_ = atlas->height_ = side;
    atlas->coverage_.assign(static_cast<size_t>(side) * static_cast<size_t>(side), 0);
    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, atlas->coverage_.data(), side, side, 0, 2, nullptr)) return nullptr;
    stbtt_PackSetOversampling(&pack, 2, 2);
    const bool fits = stbtt_PackFontRange(&pack, ttf.data(), 0, STBTT_POINT_SIZE(pixelSize),
                                          static_cast<int>(kFirst), count, packed.data()) != 0;
    stbtt_PackEnd(&pack);
    if (fits) break;
    if (side == 4096) return nullptr;
  }

  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  const float scale = stbtt_ScaleForMappingEmToPixels(&info, pixelSize);
  atlas->ascent_ = static_cast<float>(ascent) * scale;
  atlas->descent_ = static_cast<float>(descent) * scale;
  atlas->lineGap_ = static_cast<float>(gap) * scale;

  atlas->glyphs_.resize(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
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
  if (codepoint < kFirst || codepoint > kLast) codepoint = '?';
  return glyphs_[codepoint - kFirst];
}

}  // namespace engine
