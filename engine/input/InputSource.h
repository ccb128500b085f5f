#pragma once
#include <vector>

#include "engine/input/InputEvent.h"

namespace engine {

// Where input comes from: the window backend turns device callbacks into events, headless runs, tests
// and the autopilot use ScriptedInput. The input system drains the source once per frame, in the
// frame's input phase, and spreads events over frames itself, so a source only has to keep order.
class InputSource {
 public:
  virtual ~InputSource() = default;
  // Appends every event that arrived since the last call to `out`, oldest first.
  virtual void Drain(std::vector<InputEvent>& out) = 0;
};

}  // namespace engine
