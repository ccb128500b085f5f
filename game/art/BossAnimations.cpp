/*
 * Makes the boss's clips from key lists on named parts and joins them in one controller, with a
 * state and a trigger for each clip. Guard, Punch, Kick, Hurt, Dead and Win each return a finished
 * clip, and Controller gathers them in a table and wires them up. The blows and the flinch start
 * and end on the guard's spine pose, so a change between them and the guard needs little blending.
 */
#include "game/art/BossAnimations.h"

#include <initializer_list>
#include <string>
#include <utility>

#include "engine/anim/AnimationClip.h"

using namespace engine;

namespace {

using Key = std::pair<float, Vector3>;

// Each key is a time in seconds and a value. The lists here start at 0 and end at the clip's
// length, so a change of length means moving the last keys too.
void Curve(AnimationClip& clip, const std::string& part, AnimatedProperty property,
           std::initializer_list<Key> keys) {
  AnimationCurve curve;
  curve.interpolation = CurveInterpolation::Smooth;
  for (const Key& k : keys) curve.AddKey(k.first, k.second);
  clip.SetCurve(part, property, std::move(curve));
}
void Rotate(AnimationClip& c, const std::string& part, std::initializer_list<Key> keys) {
  Curve(c, part, AnimatedProperty::LocalRotation, keys);
}

// A fighter's guard: fists up, a slow sway.
std::shared_ptr<AnimationClip> Guard(const char* name, float sway) {
  auto c = std::make_shared<AnimationClip>(name, 1.2f, true);
  // The first and last keys are equal, so the loop closes without a jump. Only the sway sets the
  // two guards apart: 6 degrees in "Idle" and 14 in "ToAttack".
  Rotate(*c, "Spine", {{0, {8, 0, 0}}, {0.6f, {8, sway, 0}}, {1.2f, {8, 0, 0}}});
  Rotate(*c, "ArmL", {{0, {-60, 0, -25}}, {0.6f, {-65, 0, -25}}, {1.2f, {-60, 0, -25}}});
  Rotate(*c, "ArmR", {{0, {-60, 0, 25}}, {0.6f, {-65, 0, 25}}, {1.2f, {-60, 0, 25}}});
  return c;
}

std::shared_ptr<AnimationClip> Punch(const char* name, const char* arm, float side) {
  auto c = std::make_shared<AnimationClip>(name, 0.7f, false);
  // The side mirrors the blow: -1 turns 25 into -25, the left arm's guard angle. The arm draws
  // back until 0.25, strikes at 0.4 and is in guard again at 0.7.
  Rotate(*c, arm,
         {{0, {-60, 0, 25 * side}},
          {0.25f, {-40, 0, 40 * side}},
          {0.4f, {-95, 0, 0}},
          {0.7f, {-60, 0, 25 * side}}});
  Rotate(*c, "Spine",
         {{0, {8, 0, 0}}, {0.25f, {0, 20 * side, 0}}, {0.4f, {10, -30 * side, 0}}, {0.7f, {8, 0, 0}}});
  return c;
}

std::shared_ptr<AnimationClip> Kick() {
  auto c = std::make_shared<AnimationClip>("Attack_Kick", 0.9f, false);
  // The leg swings back 30 degrees, then takes only 0.15 seconds to reach -100 and three times as
  // long to come down.
  Rotate(*c, "LegR", {{0, {0, 0, 0}}, {0.3f, {30, 0, 0}}, {0.45f, {-100, 0, 0}}, {0.9f, {0, 0, 0}}});
  Rotate(*c, "Spine", {{0, {8, 0, 0}}, {0.45f, {-20, 0, 0}}, {0.9f, {8, 0, 0}}});
  return c;
}

std::shared_ptr<AnimationClip> Hurt() {
  auto c = std::make_shared<AnimationClip>("Hurt", 0.4f, false);
  Rotate(*c, "Spine", {{0, {8, 0, 0}}, {0.1f, {-25, 0, 0}}, {0.4f, {8, 0, 0}}});
  Rotate(*c, "Head", {{0, {0, 0, 0}}, {0.1f, {-25, 0, 12}}, {0.4f, {0, 0, 0}}});
  return c;
}

std::shared_ptr<AnimationClip> Dead() {
  auto c = std::make_shared<AnimationClip>("Dead", 0.8f, false);
  Rotate(*c, "Hips", {{0, {0, 0, 0}}, {0.8f, {-85, 0, 0}}});
  // The hips sink while they tip over, so the body comes down instead of turning in the air. The
  // clip doesn't loop, and its last keys are the lying pose.
  Curve(*c, "Hips", AnimatedProperty::LocalPosition, {{0, {0, 1, 0}}, {0.8f, {0, 0.35f, 0}}});
  Rotate(*c, "ArmL", {{0, {-60, 0, -25}}, {0.8f, {-160, 0, -40}}});
  Rotate(*c, "ArmR", {{0, {-60, 0, 25}}, {0.8f, {-160, 0, 40}}});
  return c;
}

std::shared_ptr<AnimationClip> Win() {
  auto c = std::make_shared<AnimationClip>("Win", 0.8f, true);
  Rotate(*c, "ArmL", {{0, {0, 0, -150}}, {0.4f, {0, 0, -170}}, {0.8f, {0, 0, -150}}});
  Rotate(*c, "ArmR", {{0, {0, 0, 150}}, {0.4f, {0, 0, 170}}, {0.8f, {0, 0, 150}}});
  return c;
}

}  // namespace

std::shared_ptr<AnimatorController> BossAnimations::Controller() {
  // Built on the first call and shared by all callers, so a change made through one pointer shows
  // for the others.
  static std::shared_ptr<AnimatorController> made = [] {
    auto c = std::make_shared<AnimatorController>("Boss");
    std::pair<const char*, std::shared_ptr<AnimationClip>> states[] = {
        {"Idle", Guard("Idle", 6)},
        {"ToAttack", Guard("ToAttack", 14)},
        {"Hurt", Hurt()},
        {"Attack_Left", Punch("Attack_Left", "ArmL", -1)},
        {"Attack_Right", Punch("Attack_Right", "ArmR", 1)},
        {"Attack_Kick", Kick()},
        {"Dead", Dead()},
        {"Win", Win()},
    };
    // One name serves as both state and trigger. All the states must be added before the lookups
    // by name below.
    for (auto& [trigger, clip] : states) {
      int state = c->AddState(trigger, clip);
      c->AddTrigger(trigger);
      c->AddAnyStateTransition(state).OnTrigger(trigger).Duration(0.1f);
    }
    // Blows and flinches fall back into the guard.
    for (const char* back : {"Hurt", "Attack_Left", "Attack_Right", "Attack_Kick"})
      c->AddTransition(c->FindState(back), c->FindState("ToAttack")).ExitTime(1.0f).Duration(0.1f);
    // "Idle", "ToAttack", "Dead" and "Win" get no timed way out, so the boss stays in them until a
    // trigger fires.
    c->SetDefaultState(c->FindState("Idle"));
    return c;
  }();
  return made;
}
