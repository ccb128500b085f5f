#pragma once
#include <memory>

#include "engine/anim/AnimatorController.h"

// The hero's procedural clips (idle, run, to-attack, hurt, punches, kick, fall, win and the three
// smashes) on its named parts, and the controller whose triggers the animation controller fires.
struct HeroAnimations {
  // Shared by every hero: clips and controller are made once.
  static std::shared_ptr<engine::AnimatorController> Controller();
  // The trigger of each state, as the hero's animation controller fires them.
  static constexpr const char* kTriggers[] = {"Idle",      "Run",        "ToAttack", "Hurt",   "LeftPunch", "RightPunch",
                                              "Kick",      "Fall",       "Win",      "Smash1", "Smash",     "Smash2"};
};
