#pragma once
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Types.h"
#include "engine/render/gl/ShaderProgram.h"

namespace engine {

struct FrameStats;

// The dark drop shadow and outline under light text, drawn in one pass: each glyph's quad, grown
// to take in the offsets, reads the glyph's coverage at the shadow's and the outline's eight
// offsets and blends the dark colour once with what those layers blended one by one would give
// (they share the colour, so the layers' alphas combine as 1 - (1 - a1)(1 - a2)...). Nine blended
// copies of every glyph cost a software rasteriser several milliseconds a frame.
class TextHalo {
 public:
  struct Vertex {
    Vector3 position;
    Vector2 uv;
    Vector4 rect;   // the glyph's cell in the atlas: nothing is read outside it
    Vector4 reach;  // the outline's offset (xy) and the shadow's (zw) in atlas coordinates
    float alpha;    // the text's own alpha
  };
  // Alpha of each layer, times the text's alpha and the glyph's coverage there.
  static constexpr float kShadowAlpha = 0.3f;
  static constexpr float kOutlineAlpha = 0.55f;

  explicit TextHalo(FrameStats& stats);
  ~TextHalo();
  TextHalo(const TextHalo&) = delete;
  TextHalo& operator=(const TextHalo&) = delete;

  // Starts gathering halos in `color` around glyphs of the coverage atlas `texture`.
  void Begin(const Matrix4x4& viewProjection, unsigned texture, const Color& color);
  // Corners in order around the quad.
  void Quad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);
  // Blends what is gathered over the target.
  void Flush();

  // The alpha the layers leave over a pixel: `shadow` and `outline[8]` are the coverages the
  // shadow's and the outline's copies have there.
  static float Combined(float textAlpha, float shadow, const float (&outline)[8]);

 private:
  FrameStats& stats_;
  ShaderProgram program_;
  int uViewProjection_, uTexture_, uColor_;
  unsigned vertexArray_ = 0, vertexBuffer_ = 0;
  std::vector<Vertex> vertices_;
  Matrix4x4 viewProjection_{1.0f};
  unsigned texture_ = 0;
  Color color_;
};

}  // namespace engine
