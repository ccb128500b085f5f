#pragma once
#include "engine/math/Types.h"

namespace engine {

class Camera;

// What one camera can see, for culling: its frustum (or box, when orthographic) and how small a
// thing may be before it is not worth drawing. Shared by the drawing code and whatever prepares
// work for it (the ground under blob shadows), so both cull alike.
struct ViewVolume {
  Matrix4x4 view{1.0f}, projection{1.0f}, viewProjection{1.0f};
  Vector3 eye{0, 0, 0}, right{1, 0, 0}, up{0, 1, 0};
  float near = 0.3f, far = 1000.0f, tanHalfY = 1, tanHalfX = 1;
  bool orthographic = false;
  float orthoHalfY = 1, orthoHalfX = 1;
  float minimumSize = 0;  // radius per unit of distance below which a part is too small to draw
  float pixelHeight = 1;

  // Parts whose bounding sphere spans fewer pixels than this across are skipped: far partners' eyes
  // and buttons cost triangles and show nothing.
  static constexpr float kSmallestPixels = 2.5f;

  static ViewVolume Of(Camera& camera);

  // How many pixels a sphere of world `radius` at view depth `d` spans on screen.
  float Pixels(float d, float radius) const;
  // Whether a sphere of world `radius` around `center` can be seen (and is big enough to show).
  bool Sees(const Vector3& center, float radius) const;
  float Depth(const Vector3& world) const { return -(view * Vector4(world, 1)).z; }
};

}  // namespace engine
