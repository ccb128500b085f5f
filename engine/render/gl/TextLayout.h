#pragma once
#include <string_view>
#include <vector>

#include "engine/math/Types.h"
#include "engine/render/gl/FontAtlas.h"

namespace engine {

// One glyph's quad and its atlas corners (uvMin at the quad's bottom-left, uvMax at its top-right).
struct TextQuad {
  Vector2 min, max;
  Vector2 uvMin, uvMax;
};

// Lines of UTF-8 text set in a font at a size: words wrap at `wrapWidth` (when positive) and break at
// '\n'; each line is lined up (0 left, 1 centre, 2 right) within `alignWidth`, or within the widest
// line when that is not positive. The block's top-left corner is the origin, y up, so quads lie below it.
class TextLayout {
 public:
  struct Block {
    std::vector<TextQuad> quads;
    Vector2 size{0, 0};     // widest line, and the lines' height
    float widestWord = 0;   // the longest piece that cannot wrap
  };

  static Block Set(const FontAtlas& font, std::string_view text, float size, float lineSpacing = 1,
                   float wrapWidth = 0, int alignment = 0, float alignWidth = 0);
  // The code points of UTF-8 text; a broken sequence reads as '?'.
  static std::vector<uint32_t> Decode(std::string_view text);
};

}  // namespace engine
