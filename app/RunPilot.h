#pragma once

namespace engine {
class ScriptedInput;
}

// Plays a level through scripted input, one decision per frame, for headless runs and screenshots.
// The autopilot will be one; until then TapToStartPilot only starts the run.
class RunPilot {
 public:
  virtual ~RunPilot() = default;
  // Called before each frame with `levelSeconds` of game time since the level scene loaded.
  virtual void BeforeFrame(engine::ScriptedInput& input, double levelSeconds) = 0;
};
