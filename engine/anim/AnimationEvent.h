#pragma once
#include <string>

namespace engine {

// A call made when playback crosses `time` (seconds into the clip): the method registered under
// `functionName` on the behaviours of the animator's object. A method registered with a float, int
// or string parameter receives the matching value below; a parameterless one ignores them.
struct AnimationEvent {
  float time = 0;
  std::string functionName;
  float floatParameter = 0;
  int intParameter = 0;
  std::string stringParameter;
};

}  // namespace engine
