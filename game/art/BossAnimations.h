#pragma once
#include <memory>

#include "engine/anim/AnimatorController.h"

// The boss's procedural clips on the figure's named parts and the controller with its eight
// triggers, one per state of the boss: "Idle", "ToAttack", "Hurt", "Attack_Left", "Attack_Right",
// "Attack_Kick", "Dead" and "Win".
struct BossAnimations {
  static std::shared_ptr<engine::AnimatorController> Controller();
  static constexpr const char* kTriggers[] = {"Idle",         "ToAttack",    "Hurt", "Attack_Left",
                                              "Attack_Right", "Attack_Kick", "Dead", "Win"};
};
