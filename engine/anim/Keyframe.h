#pragma once
#include "engine/math/Types.h"

namespace engine {

// One key of a part's curve: the value (a position, Euler angles in degrees or a scale) at a time
// in seconds from the start of the clip.
struct Keyframe {
  float time = 0;
  Vector3 value{0, 0, 0};
};

}  // namespace engine
