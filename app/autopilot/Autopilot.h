#pragma once
// Plays the game through the same input path as a person: taps to start, steers the run, and
// handles whatever screen comes up. It reads the scene to decide, as a player looks at the screen,
// and never calls game code to act.
#include <cstdint>

#include "app/autopilot/RunPilot.h"
#include "app/autopilot/Skill.h"
#include "engine/input/ScriptedInput.h"

class Autopilot {
 public:
  Autopilot(engine::ScriptedInput& input, Skill skill, uint32_t seed);

  // Decides this frame's input; call before each world frame.
  void BeforeFrame();

  const RunPilot& runPilot() const { return run_; }

 private:
  void OnSceneChanged();
  bool TapStartScreen();

  engine::ScriptedInput& input_;
  Skill skill_;
  uint32_t seed_;
  RunPilot run_;
  int scene_ = -1;
  uint64_t sceneFrame_ = 0;
  bool running_ = false;
};
