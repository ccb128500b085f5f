#pragma once
#include <string>

namespace engine {

// What an animator is playing. `normalizedTime` counts loops in its integer part and keeps
// growing past 1 on a clip that does not loop.
struct AnimatorStateInfo {
  std::string name;
  float normalizedTime = 0;
  float length = 0;  // seconds of the state's clip (1 for a state without one)
  float speed = 1;   // the state's speed times its speed parameter
  bool loop = false;

  bool IsName(const std::string& stateName) const { return name == stateName; }
};

}  // namespace engine
