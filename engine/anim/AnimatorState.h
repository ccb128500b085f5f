#pragma once
#include <deque>
#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorStateTransition.h"

namespace engine {

// A state of a controller: the clip it plays and how fast. `speedParameter` names a float
// parameter that multiplies `speed` (traps drive theirs with "Speed"). A state without a clip, or
// with a clip of no length, counts its time in seconds as if one second long and poses nothing.
struct AnimatorState {
  std::string name;
  std::shared_ptr<AnimationClip> motion;
  float speed = 1;
  std::string speedParameter;
  std::deque<AnimatorStateTransition> transitions;  // a deque keeps references to earlier ones valid
};

}  // namespace engine
