#pragma once
// The finales through the player's one input: at the strength tester a tap timed on the sliding
// pointer (as well as the chosen skill allows), at the boss a steady drumming of taps while the
// fighting panel is up.
#include <cstdint>

#include "app/autopilot/Skill.h"
#include "engine/input/ScriptedInput.h"

class FinalePilot {
 public:
  FinalePilot(engine::ScriptedInput& input, Skill skill, uint32_t seed);

  // One frame at the finale; true while it acted or waits for its moment.
  bool Step();
  void Forget();

  // While set, it stands through the boss fight without a blow, so the boss wins it.
  void HoldFireAtTheBoss(bool hold) { holdFire_ = hold; }
  // Whether the boss fight's panel is up.
  static bool BossFightShown();

  // The grade this attempt aims for (a mixed pilot draws one per attempt).
  Skill aim() const { return aim_; }

 private:
  bool TimeTheTesterTap();
  bool DrumTheBoss();
  bool WantsStopAt(float pointerX) const;

  engine::ScriptedInput& input_;
  Skill skill_;
  uint32_t state_;
  Skill aim_;
  bool tapped_ = false;
  bool seenPointer_ = false;
  float lastPointerX_ = 0;
  int drumFrame_ = 0;
  bool holdFire_ = false;
};
