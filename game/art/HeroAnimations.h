#pragma once
#include <memory>

#include "engine/anim/AnimatorController.h"

// The hero's procedural clips (idle, run, to-attack, hurt, punches, kick, fall, win and the three
// smashes) on its named parts, and the controller whose triggers the animation controller fires.
struct HeroAnimations {
  // Shared by every hero: clips and controller are made once.
  static std::shared_ptr<engine::AnimatorController> Controller();
  // The trigger of each state, as the hero's animation controller fires them.
  // The smash's forward move (the hero controller's 2 s tween) and the swing that ends it.
  static constexpr float SmashMoveSeconds = 2.0f;
  static constexpr float SwingSeconds = 0.2f;
  // The right arm's pitch: wound up behind the head, and swung so the hammer lies level.
  static constexpr float WindUpArmX = -95.0f;
  static constexpr float LevelArmX = 9.84f;
  // The grip's twist about the forearm while the hammer is held up: it leans the giant hammer out
  // to the hero's right, clear of the camera behind and of the track ahead. Untwisted at the blow.
  static constexpr float HeldTwist = 40.0f;
  // How far ahead of the body the grip is when the hammer lies level.
  static constexpr float GripAhead = -0.13f;
  // When a blow of the boss fight lands, seconds into its clip ("LandBlow" events).
  static constexpr float PunchImpact = 0.15f;
  static constexpr float KickImpact = 0.2f;

  static constexpr const char* kTriggers[] = {"Idle",      "Run",        "ToAttack", "Hurt",   "LeftPunch", "RightPunch",
                                              "Kick",      "Fall",       "Win",      "Smash1", "Smash",     "Smash2"};
};
