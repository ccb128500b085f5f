#pragma once
#include "engine/math/Types.h"
#include "engine/render/gl/ShaderProgram.h"

namespace engine {

class Material;

// The themed sky behind everything: a gradient from the skybox material's "_BottomColor" at the
// horizon to "_TopColor" (or "_Color") overhead, from the camera's rays; drawn after the opaque
// scene, on the far plane.
class SkyRenderer {
 public:
  SkyRenderer();
  ~SkyRenderer();
  SkyRenderer(const SkyRenderer&) = delete;
  SkyRenderer& operator=(const SkyRenderer&) = delete;

  void Draw(const Material& skybox, const Matrix4x4& inverseViewProjection, const Vector3& eye);

 private:
  ShaderProgram program_;
  unsigned vertexArray_ = 0;
  int uInverse_, uEye_, uTop_, uBottom_;
};

}  // namespace engine
