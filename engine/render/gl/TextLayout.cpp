/*
 * Turns UTF-8 text into positioned glyph quads with atlas coordinates. Set decodes the text,
 * splits it into measured lines, then places the glyphs, because a line's start depends on its
 * width and, without an alignWidth, on the widest line. The block's origin is its top left corner,
 * with y going down into negative values.
 */
#include "engine/render/gl/TextLayout.h"

#include <algorithm>

namespace engine {

std::vector<uint32_t> TextLayout::Decode(std::string_view text) {
  std::vector<uint32_t> out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits tell how many bytes follow; -1 marks a byte that cannot start a
    // sequence.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) {
      out.push_back('?');
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload, five, four or three bits for one, two or three
    // following bytes. For C3 A9, 0x03 shifted by six plus 0x29 gives 0xE9.
    uint32_t cp = extra == 0 ? c : c & (0x3Fu >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const auto cc = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      if ((cc & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (cc & 0x3Fu);
    }
    out.push_back(ok ? cp : '?');
    // A malformed sequence gives one '?' and skips only its first byte, so a valid character right
    // after it is still read.
    i += ok ? static_cast<size_t>(extra) + 1 : 1;
  }
  return out;
}

TextLayout::Block TextLayout::Set(const FontAtlas& font, std::string_view text, float size, float lineSpacing,
                                  float wrapWidth, int alignment, float alignWidth) {
  Block block;
  const float scale = size / font.pixelSize();
  const std::vector<uint32_t> cps = Decode(text);
  auto advance = [&](uint32_t cp) { return font.Find(cp).advance * scale; };

  // Break into lines of code-point ranges first, so each line can be lined up as a whole.
  struct Line {
    size_t begin, end;
    float width;
  };
  std::vector<Line> lines;
  size_t lineBegin = 0;
  float lineWidth = 0;
  size_t i = 0;
  auto finish = [&](size_t end, float width) {
    lines.push_back({lineBegin, end, width});
    block.size.x = std::max(block.size.x, width);
  };
  // The extra pass at i == cps.size() closes the last line, so empty text still yields one line
  // and its height.
  while (i <= cps.size()) {
    if (i == cps.size() || cps[i] == '\n') {
      finish(i, lineWidth);
      lineBegin = i + 1;
      lineWidth = 0;
      ++i;
      continue;
    }
    if (cps[i] == ' ') {
      lineWidth += advance(' ');
      ++i;
      continue;
    }
    // A word: measure it, then wrap before it if it does not fit.
    size_t end = i;
    float wordWidth = 0;
    while (end < cps.size() && cps[end] != ' ' && cps[end] != '\n') wordWidth += advance(cps[end++]);
    block.widestWord = std::max(block.widestWord, wordWidth);
    // A word wider than wrapWidth is not split: at the start of a line it stays there and
    // overflows. The 0.01 absorbs rounding: at wrapWidth 100, a line of 60 and a word of 50 wrap,
    // while a sum of 100.005 does not.
    if (wrapWidth > 0 && lineWidth > 0 && lineWidth + wordWidth > wrapWidth + 0.01f) {
      // Trailing spaces do not count towards a wrapped line's width.
      float trimmed = lineWidth;
      for (size_t k = i; k > lineBegin && cps[k - 1] == ' '; --k) trimmed -= advance(' ');
      // The range still holds the trailing spaces, which is harmless since spaces give no quads.
      finish(i, trimmed);
      lineBegin = i;
      lineWidth = 0;
    }
    lineWidth += wordWidth;
    i = end;
  }

  const float lineStep = font.lineHeight() * scale * lineSpacing;
  const float ascent = font.ascent() * scale;
  const float span = alignWidth > 0 ? alignWidth : block.size.x;
  block.size.y = lineStep * static_cast<float>(lines.size());
  for (size_t n = 0; n < lines.size(); ++n) {
    const Line& line = lines[n];
    // The slack is shared out by alignment: with span 100 and a line of 60, x starts at 0, 20 or
    // 40 for 0, 1 or 2.
    float x = (span - line.width) * 0.5f * static_cast<float>(std::clamp(alignment, 0, 2));
    const float baseline = -ascent - lineStep * static_cast<float>(n);
    for (size_t k = line.begin; k < line.end; ++k) {
      const FontAtlas::Glyph& g = font.Find(cps[k]);
      // Glyphs without width give no quad but still advance x. The quad's lower corner takes v1
      // and its upper one v0, as v grows downwards in the atlas.
      if (g.right > g.left && cps[k] != ' ')
        block.quads.push_back({{x + g.left * scale, baseline + g.bottom * scale},
                               {x + g.right * scale, baseline + g.top * scale},
                               {g.u0, g.v1},
                               {g.u1, g.v0}});
      x += g.advance * scale;
    }
  }
  return block;
}

}  // namespace engine
