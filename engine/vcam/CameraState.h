#pragma once
#include "engine/math/Types.h"

namespace engine {

// What a virtual camera's pipeline produces and the brain hands to the real camera.
struct CameraState {
  Vector3 rawPosition{0, 0, 0};
  Quaternion rawOrientation{1, 0, 0, 0};
  float fov = 60;  // vertical, degrees
};

}  // namespace engine
