#pragma once
// The screens between runs, handled as a person handles them: after a moment to read each one it
// presses the button a player keen to go on would press — Next after a win, the revive video when
// it is offered and Retry otherwise, the claim video for a new hammer, Later on the rating prompt —
// and sits through a test ad until it has finished before closing it; a house ad standing in for
// one is closed as soon as its close button shows. A pilot playing to lose
// retries without the revive.
#include <string>

#include "engine/core/Ref.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class ScreenPilot {
 public:
  explicit ScreenPilot(engine::ScriptedInput& input, bool toLose = false) : input_(input), toLose_(toLose) {}

  // One frame; true when a screen held the pilot's attention.
  bool Step();
  void Forget();

  // The live, interactable button of that name, or null; OnTop only if a press at its centre
  // reaches it (nothing covers it), as a finger would.
  static engine::Button* Live(const std::string& name);
  static engine::Button* OnTop(const std::string& name);

  // How often it has pressed the revive video's button since the scene began.
  int revivesTaken() const { return revivesTaken_; }

 private:
  bool AdFinished();

  engine::ScriptedInput& input_;
  bool toLose_;
  engine::Ref<engine::Button> seen_;
  engine::Ref<engine::Text> countdown_;  // the test ad's countdown, looked up once per ad
  int readFrames_ = 0;
  int revivesTaken_ = 0;
};
