#pragma once
#include <string>

#include "engine/anim/AnimatedProperty.h"
#include "engine/anim/AnimationCurve.h"

namespace engine {

// One curve of a clip: which part it poses and which of its properties. `path` names the part
// below the animator's object ("Hips/Arm_L"), or a single name found anywhere below it; an empty
// path is the animator's own object, which the curve then pins in place.
struct ClipCurve {
  std::string path;
  AnimatedProperty property = AnimatedProperty::LocalPosition;
  AnimationCurve curve;
};

}  // namespace engine
