#include "game/player/PlayerAnimationController.h"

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
    case State::Smash: return "Smash";  // the strength tester picks "Smash1", "Smash" or "Smash2" once it exists
  }
  return "";
}

void PlayerAnimationController::Update() {
  if (currentAnimationState == previousAnimationState) return;
  std::string trigger = TriggerOf(currentAnimationState);
  if (!trigger.empty() && myAnimator) myAnimator->SetTrigger(trigger);
  previousAnimationState = currentAnimationState;
}
