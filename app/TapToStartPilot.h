#pragma once
#include "app/RunPilot.h"

// Taps the middle of the screen once, a moment after the level loads, so the run starts; then
// leaves the hero to run straight on. The skill level is kept for the autopilot and unused here.
class TapToStartPilot : public RunPilot {
 public:
  explicit TapToStartPilot(float skill = 1) : skill_(skill) {}
  void BeforeFrame(engine::ScriptedInput& input, double levelSeconds) override;

  static constexpr double kTapAfterSeconds = 0.6;  // after the HUD's own start-up delays
  float skill() const { return skill_; }

 private:
  float skill_;
  bool tapped_ = false;
};
