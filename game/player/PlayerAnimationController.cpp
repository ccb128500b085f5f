/*
 * Fires an animator trigger when the current state differs from the last one handled, and passes
 * the impact event of the attack clips to the boss fight. Update compares once a frame, so a state
 * set and put back between two updates fires nothing.
 */
#include "game/player/PlayerAnimationController.h"

#include "game/finale/BossFight.h"
#include "game/finale/StrengthTester.h"

PlayerAnimationController::PlayerAnimationController() {
  // The hero's punch and kick clips call this at their impact.
  RegisterMethod(kLandBlow, [] {
    if (BossFight* fight = BossFight::instance.get()) fight->BlowLanded();
  });
}

void PlayerAnimationController::Awake() {
  instance = this;
  myAnimator = GetComponent<engine::Animator>();
}

std::string PlayerAnimationController::TriggerOf(State state) {
  switch (state) {
    case State::Idle: return "Idle";
    case State::Running: return "Run";
    case State::ToAttack: return "ToAttack";
    case State::Hurt: return "Hurt";
    case State::Attack_Left: return "LeftPunch";
    case State::Attack_right: return "RightPunch";
    case State::Attack_Kick: return "Kick";
    case State::Dead: return "Fall";
    case State::Win: return "Win";
    case State::Smash: {
      // The strength tester's choice: "Smash1", "Smash" or "Smash2".
      StrengthTester* tester = StrengthTester::instance.get();
      return tester ? tester->smashAnim : "Smash1";
    }
  }
  // Reached by a state without a case above; Update sends no trigger for the empty name.
  return "";
}

void PlayerAnimationController::Update() {
  if (currentAnimationState == previousAnimationState) return;
  std::string trigger = TriggerOf(currentAnimationState);
  if (!trigger.empty() && myAnimator) myAnimator->SetTrigger(trigger);
  // Recorded even when no trigger went out, so the same state isn't tried again next frame.
  previousAnimationState = currentAnimationState;
}
