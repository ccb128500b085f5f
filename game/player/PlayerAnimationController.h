#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/player/PlayerManager.h"

// Turns the hero's animation state into animator triggers, once per change of state.
class PlayerAnimationController : public engine::Behaviour {
 public:
  // Methods and sequences called by name (delayed calls, animation events, other components).
  static constexpr const char* kLandBlow = "LandBlow";

  using State = PlayerManager::PlayerAnimationState;
  static inline engine::Ref<PlayerAnimationController> instance;

  engine::Ref<engine::Animator> myAnimator;
  State currentAnimationState = State::Idle;
  State previousAnimationState = State::Idle;

  PlayerAnimationController();
  void Awake() override;
  void Update() override;

  // The trigger a state fires; empty for none. The smash takes the finale's choice of smash.
  static std::string TriggerOf(State state);
};
