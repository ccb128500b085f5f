#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A TrueType font rasterised once at one size into a single-channel coverage atlas (stb_truetype,
// oversampled so scaled text stays smooth). Metrics are in pixels of the baked size with y up from
// the baseline; texts of other sizes scale them.
class FontAtlas {
 public:
  struct Glyph {
    float left = 0, bottom = 0, right = 0, top = 0;  // the quad around the pen position
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;            // atlas coordinates of left-top and right-bottom
    float advance = 0;
  };

  // The font at `path` baked with an em of `pixelSize` pixels; null when the file is missing or unreadable.
  static std::unique_ptr<FontAtlas> Load(const std::string& path, float pixelSize);

  // The glyph of a code point; a missing one reads as '?'.
  const Glyph& Find(uint32_t codepoint) const;
  float pixelSize() const { return pixelSize_; }
  float ascent() const { return ascent_; }
  float descent() const { return descent_; }  // negative: below the baseline
  float lineHeight() const { return ascent_ - descent_ + lineGap_; }

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& coverage() const { return coverage_; }

  static constexpr uint32_t kFirst = 32;
  static constexpr uint32_t kLast = 255;

 private:
  float pixelSize_ = 0, ascent_ = 0, descent_ = 0, lineGap_ = 0;
  int width_ = 0, height_ = 0;
  std::vector<uint8_t> coverage_;
  std::vector<Glyph> glyphs_;  // kFirst .. kLast
};

}  // namespace engine
