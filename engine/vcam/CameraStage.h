#pragma once

namespace engine {

// The steps of a virtual camera's update, in the order they run; extensions hear about each one.
enum class CameraStage {
  Body,      // position: follow target plus offset, with damping
  Aim,       // orientation: look at the target
  Noise,     // procedural shake; nothing built in, extensions may add it
  Finalize,  // the state is complete and about to reach the camera
};

}  // namespace engine
