/*
 * Builds the hero's twelve clips in code and joins them in one shared controller. Two helpers turn
 * lists of (seconds, value) keys into smoothed curves on a named part, the pose functions combine
 * those curves into clips, and Controller() gives each clip a state and a trigger of the same
 * name. Parts are addressed by plain strings, so a renamed body part has to be renamed here too.
 */
#include "game/content/HeroAnimations.h"

// Arms hang down at rest; a roll about Z lifts ArmL (on the -X side) outward with a negative angle
// and ArmR with a positive one.

#include <initializer_list>
#include <string>
#include <utility>

#include "engine/anim/AnimationClip.h"

using namespace engine;

namespace {

using Key = std::pair<float, Vector3>;

// A rotation curve (Euler degrees) of one part through the given keys.
void Rotate(AnimationClip& clip, const std::string& part, std::initializer_list<Key> keys) {
  // Sets the part's whole local rotation, so an axis meant to stay put has to be repeated in the
  // keys, as Run does with the arms' 10 degree roll.
  AnimationCurve curve;
  curve.interpolation = CurveInterpolation::Smooth;
  for (const Key& k : keys) curve.AddKey(k.first, k.second);
  clip.SetCurve(part, AnimatedProperty::LocalRotation, std::move(curve));
}

// The position counterpart of Rotate. Keys are absolute local positions, not offsets, which is why
// the hips start at y = 1 in Fall and Win.
void Move(AnimationClip& clip, const std::string& part, std::initializer_list<Key> keys) {
  AnimationCurve curve;
  curve.interpolation = CurveInterpolation::Smooth;
  for (const Key& k : keys) curve.AddKey(k.first, k.second);
  clip.SetCurve(part, AnimatedProperty::LocalPosition, std::move(curve));
}

// First and last keys are equal, so the loop closes without a jump; the same holds for the other
// looping clips, Run and Win.
std::shared_ptr<AnimationClip> Idle() {
  auto c = std::make_shared<AnimationClip>("Idle", 2.0f, true);
  Rotate(*c, "Spine", {{0, {0, 0, 0}}, {1, {3, 0, 0}}, {2, {0, 0, 0}}});
  Rotate(*c, "ArmL", {{0, {0, 0, -8}}, {1, {0, 0, -12}}, {2, {0, 0, -8}}});
  Rotate(*c, "ArmR", {{0, {0, 0, 8}}, {1, {0, 0, 12}}, {2, {0, 0, 8}}});
  return c;
}

std::shared_ptr<AnimationClip> Run() {
  auto c = std::make_shared<AnimationClip>("Run", 0.5f, true);
  // The legs swing in opposition, and each arm swings against the leg on its own side: at 0 s LegL
  // is at -40 while ArmL is at 35.
  Rotate(*c, "LegL", {{0, {-40, 0, 0}}, {0.25f, {40, 0, 0}}, {0.5f, {-40, 0, 0}}});
  Rotate(*c, "LegR", {{0, {40, 0, 0}}, {0.25f, {-40, 0, 0}}, {0.5f, {40, 0, 0}}});
  Rotate(*c, "ArmL", {{0, {35, 0, -10}}, {0.25f, {-35, 0, -10}}, {0.5f, {35, 0, -10}}});
  Rotate(*c, "ArmR", {{0, {-35, 0, 10}}, {0.25f, {35, 0, 10}}, {0.5f, {-35, 0, 10}}});
  Rotate(*c, "Spine", {{0, {12, 0, 0}}, {0.5f, {12, 0, 0}}});
  return c;
}

std::shared_ptr<AnimationClip> ToAttack() {
  auto c = std::make_shared<AnimationClip>("ToAttack", 0.4f, false);
  // Starts near Run's 12 degree lean and ends in a raised guard. It does not loop and does not
  // return to its first pose.
  Rotate(*c, "Spine", {{0, {10, 0, 0}}, {0.4f, {-5, 0, 0}}});
  Rotate(*c, "ArmR", {{0, {0, 0, 10}}, {0.4f, {-70, 0, 20}}});
  Rotate(*c, "ArmL", {{0, {0, 0, -10}}, {0.4f, {-40, 0, -20}}});
  return c;
}

std::shared_ptr<AnimationClip> Hurt() {
  auto c = std::make_shared<AnimationClip>("Hurt", 0.45f, false);
  // A fast jerk back within 0.12 s, then a slower recovery to upright by 0.45 s, when the
  // controller moves on to Run.
  Rotate(*c, "Spine", {{0, {0, 0, 0}}, {0.12f, {-25, 0, 0}}, {0.45f, {0, 0, 0}}});
  Rotate(*c, "Head", {{0, {0, 0, 0}}, {0.12f, {-20, 0, 10}}, {0.45f, {0, 0, 0}}});
  return c;
}

// `side` is -1 for the left arm and 1 for the right. It mirrors the guard roll and the body twist:
// the left punch rests at a roll of -20 and turns the spine by +25, the right one at 20 and -25.
std::shared_ptr<AnimationClip> Punch(const char* name, const char* arm, float side) {
  auto c = std::make_shared<AnimationClip>(name, 0.5f, false);
  Rotate(*c, arm, {{0, {-20, 0, 20 * side}}, {0.15f, {-90, 0, 0}}, {0.5f, {-20, 0, 20 * side}}});
  Rotate(*c, "Spine", {{0, {0, 0, 0}}, {0.15f, {0, -25 * side, 0}}, {0.5f, {0, 0, 0}}});
  return c;
}

std::shared_ptr<AnimationClip> Kick() {
  auto c = std::make_shared<AnimationClip>("Kick", 0.6f, false);
  Rotate(*c, "LegR", {{0, {0, 0, 0}}, {0.2f, {-95, 0, 0}}, {0.6f, {0, 0, 0}}});
  Rotate(*c, "Spine", {{0, {0, 0, 0}}, {0.2f, {-15, 0, 0}}, {0.6f, {0, 0, 0}}});
  return c;
}

std::shared_ptr<AnimationClip> Fall() {
  auto c = std::make_shared<AnimationClip>("Fall", 0.8f, false);
  Rotate(*c, "Hips", {{0, {0, 0, 0}}, {0.8f, {-85, 0, 0}}});
  // The hips sink from 1 to 0.35 while they tip over; without this the body would turn flat at
  // standing height.
  Move(*c, "Hips", {{0, {0, 1, 0}}, {0.8f, {0, 0.35f, 0}}});
  Rotate(*c, "ArmL", {{0, {0, 0, -10}}, {0.8f, {-150, 0, -30}}});
  Rotate(*c, "ArmR", {{0, {0, 0, 10}}, {0.8f, {-150, 0, 30}}});
  return c;
}

std::shared_ptr<AnimationClip> Win() {
  auto c = std::make_shared<AnimationClip>("Win", 0.8f, true);
  Move(*c, "Hips", {{0, {0, 1, 0}}, {0.4f, {0, 1.5f, 0}}, {0.8f, {0, 1, 0}}});
  Rotate(*c, "ArmL", {{0, {0, 0, -150}}, {0.4f, {0, 0, -170}}, {0.8f, {0, 0, -150}}});
  Rotate(*c, "ArmR", {{0, {0, 0, 150}}, {0.4f, {0, 0, 170}}, {0.8f, {0, 0, 150}}});
  return c;
}

// A smash: run up with the hammer raised, then bring it down on the button. Longer swings for the
// heavier tiers; the finale times the forward move to the swing.
std::shared_ptr<AnimationClip> Smash(const char* name, float length, float raise) {
  auto c = std::make_shared<AnimationClip>(name, length, false);
  // The blow lands at 85% of the clip and the wind-up peaks 0.15 s earlier, so `length` must stay
  // well above 0.18 s for the keys to keep their order. For a length of 2 the peak is at 1.55 s
  // and the hit at 1.7 s, and the last 0.3 s hold the pose.
  float down = length * 0.85f;
  Rotate(*c, "ArmR", {{0, {-raise, 0, 10}}, {down - 0.15f, {-raise - 30, 0, 10}}, {down, {-50, 0, 0}}, {length, {-50, 0, 0}}});
  Rotate(*c, "ArmL", {{0, {-raise, 0, -10}}, {down - 0.15f, {-raise - 30, 0, -10}}, {down, {-50, 0, 0}}, {length, {-50, 0, 0}}});
  Rotate(*c, "Spine", {{0, {-10, 0, 0}}, {down - 0.15f, {-20, 0, 0}}, {down, {35, 0, 0}}, {length, {35, 0, 0}}});
  return c;
}

}  // namespace

std::shared_ptr<AnimatorController> HeroAnimations::Controller() {
  // A function-local static: the first call builds everything and later calls return the same
  // object, so a change made to it reaches all its users.
  static std::shared_ptr<AnimatorController> made = [] {
    auto c = std::make_shared<AnimatorController>("Hero");
    std::pair<const char*, std::shared_ptr<AnimationClip>> states[] = {
        {"Idle", Idle()},       {"Run", Run()},
        {"ToAttack", ToAttack()}, {"Hurt", Hurt()},
        {"LeftPunch", Punch("LeftPunch", "ArmL", -1)}, {"RightPunch", Punch("RightPunch", "ArmR", 1)},
        {"Kick", Kick()},       {"Fall", Fall()},
        {"Win", Win()},         {"Smash1", Smash("Smash1", 1.0f, 120)},
        {"Smash", Smash("Smash", 1.4f, 150)}, {"Smash2", Smash("Smash2", 2.0f, 170)},
    };
    for (auto& [trigger, clip] : states) {
      int state = c->AddState(trigger, clip);
      c->AddTrigger(trigger);
      // Reachable from any state, so a trigger can interrupt whatever is playing, with a 0.1 s
      // blend.
      c->AddAnyStateTransition(state).OnTrigger(trigger).Duration(0.1f);
    }
    // A hurt hero runs on again once the flinch is over.
    c->AddTransition(c->FindState("Hurt"), c->FindState("Run")).ExitTime(1.0f).Duration(0.1f);
    c->SetDefaultState(c->FindState("Idle"));
    return c;
  }();
  return made;
}
