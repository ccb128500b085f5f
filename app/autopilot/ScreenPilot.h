#pragma once
// The screens between runs, handled as a person handles them: after a moment to read each one it
// presses the button a player keen to go on would press — Next after a win, the revive video when
// it is offered and Retry otherwise, the claim video for a new hammer, Later on the rating prompt —
// and sits through a test ad until it has finished before closing it.
#include <string>

#include "engine/core/Ref.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class ScreenPilot {
 public:
  explicit ScreenPilot(engine::ScriptedInput& input) : input_(input) {}

  // One frame; true when a screen held the pilot's attention.
  bool Step();
  void Forget();

 private:
  engine::Button* Reachable(const std::string& name) const;
  bool AdFinished();

  engine::ScriptedInput& input_;
  engine::Ref<engine::Button> seen_;
  engine::Ref<engine::Text> countdown_;  // the test ad's countdown, looked up once per ad
  int readFrames_ = 0;
};
