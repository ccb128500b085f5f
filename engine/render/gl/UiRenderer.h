#pragma once
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Types.h"
#include "engine/ui/Rect.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class FontAtlas;
class GpuTextureCache;
class Image;
class QuadBatch;
class Text;
class TextHalo;
struct FrameStats;

// Draws every live canvas over the 3D view, back to front: images (sprite or plain colour, with
// their fills) and texts, in the colours their graphics resolve to (tints and canvas-group alpha
// included). Light text gets a soft dark shadow so it reads over a bright sky.
class UiRenderer {
 public:
  struct Font {
    const FontAtlas* atlas;
    unsigned texture;
  };
  struct Parts {
    GpuTextureCache& textures;
    QuadBatch& batch;
    TextHalo& halo;  // light text's shadow and outline
    Font small, large;  // the bold face at two sizes; each text takes the one nearer its pixel size
    Font overlay;       // the regular face, small, for the frame-time overlay
    FrameStats& stats;
  };

  explicit UiRenderer(const Parts& parts) : p_(parts) {}

  // Screen pixels map onto the whole target.
  void Draw(int screenWidth, int screenHeight);
  void DrawStatsOverlay(int screenWidth, int screenHeight, const FrameStats& stats);

  // The size a text is drawn at in its box: its font size, or with best fit the largest size in the
  // range at which it fits.
  static int FittedSize(const FontAtlas& font, const Text& text, Vector2 box);

 private:
  void DrawImage(Image& image);
  void DrawText(Text& text);
  void DrawLabel(const Font& font, const std::string& text, float size, Rect box, TextAnchor anchor,
                 const Color& color, const Matrix4x4& toScreen, float lineSpacing, bool shadow);

  Parts p_;
  Matrix4x4 screen_{1.0f};  // the projection the batch draws under now
};

}  // namespace engine
