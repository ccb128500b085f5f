#pragma once
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Types.h"
#include "engine/render/gl/ShaderProgram.h"

namespace engine {

struct FrameStats;

// Coloured, textured triangles gathered into one buffer and drawn in as few calls as possible: the UI,
// text, sprites, particles and blob shadows. A change of texture, of texture kind or of matrix draws
// what is gathered so far. Straight (not premultiplied) alpha. Fogged and plain batches have programs
// of their own, so the UI's pixels do not pay for the fog.
class QuadBatch {
 public:
  struct Vertex {
    Vector3 position;
    Vector2 uv;
    Color color;
  };
  // How the texture is read: its colours, or its red channel as coverage (font atlases).
  enum class Kind { Rgba, Coverage };

  explicit QuadBatch(FrameStats& stats);
  ~QuadBatch();
  QuadBatch(const QuadBatch&) = delete;
  QuadBatch& operator=(const QuadBatch&) = delete;

  // Starts gathering under `viewProjection`; fog applies at `fogDistance` from `eye` when enabled.
  void Begin(const Matrix4x4& viewProjection);
  void SetFog(bool enabled, const Color& color, float start, float end, const Vector3& eye);
  void SetTexture(unsigned texture, Kind kind = Kind::Rgba);
  void Triangle(const Vertex& a, const Vertex& b, const Vertex& c);
  // Corners in order around the quad.
  void Quad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);
  void Flush();

 private:
  struct Program {
    explicit Program(bool fog);
    ShaderProgram program;
    int uViewProjection, uTexture, uCoverage, uFogColor, uFogRange, uEye;
  };

  FrameStats& stats_;
  Program plain_, fogged_;
  bool fog_ = false;  // the fogged program draws the batch
  unsigned vertexArray_ = 0, vertexBuffer_ = 0;
  std::vector<Vertex> vertices_;
  Matrix4x4 viewProjection_{1.0f};
  unsigned texture_ = 0;
  Kind kind_ = Kind::Rgba;
};

}  // namespace engine
