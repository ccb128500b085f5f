#pragma once
// Plays the game through the same input path as a person: taps to start, steers the run, times the
// strength tester, drums on the boss and handles whatever screen comes up. It reads the scene to
// decide, as a player looks at the screen, and never calls game code to act.
#include <cstdint>

#include "app/autopilot/FinalePilot.h"
#include "app/autopilot/Goal.h"
#include "app/autopilot/RunPilot.h"
#include "app/autopilot/ScreenPilot.h"
#include "app/autopilot/Skill.h"
#include "engine/input/ScriptedInput.h"

class Autopilot {
 public:
  Autopilot(engine::ScriptedInput& input, Skill skill, uint32_t seed, Goal goal = Goal::Win);

  // Before the first run, open the level select on the start screen and pick level `number`.
  void PickLevelFirst(int number) { pickLevel_ = number; }

  // Decides this frame's input; call before each world frame.
  void BeforeFrame();

  const RunPilot& runPilot() const { return run_; }
  const FinalePilot& finalePilot() const { return finale_; }

 private:
  void OnSceneChanged();
  bool PickLevel();
  bool TapStartScreen();
  bool OpenShop();

  engine::ScriptedInput& input_;
  Goal goal_;
  RunPilot run_;
  FinalePilot finale_;
  ScreenPilot screens_;
  const void* hero_ = nullptr;  // the hero of the attempt being played
  uint64_t sceneFrame_ = 0;
  bool running_ = false;
  int pickLevel_ = 0;
  int pickFrames_ = 0;
  bool atBoss_ = false;        // playing to be revived: the boss fight has begun
  int revivesBeforeBoss_ = 0;  // revives taken on the run before it
};
