#pragma once
#include "engine/math/Types.h"

namespace engine {
class GameObject;
}

// The follow camera: the rig with CameraFollow placed behind and above its target (the offset it
// keeps is taken when it wakes) and a CameraBrain that hands the rig to a live virtual camera (the
// boss fight's) while there is one, and under it the camera node ("Main Camera", tagged "MainCamera")
// with the Camera, the CameraShake (off until a shake) and the wind stream in front of the lens.
// Two pose nodes beside it: the camera's end rotation for a boss level (endObj) and the node the
// boss turns (stationaryObj).
class CameraRigPrefab {
 public:
  static constexpr engine::Vector3 DefaultOffset{0, 11, -13};  // the camera from the hero
  static constexpr engine::Vector3 EndPoseEuler{30, 0, 0};

  static engine::GameObject* Build(engine::GameObject* target, const engine::Vector3& offset = DefaultOffset);
};
