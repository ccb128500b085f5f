#include "game/art/HeroAnimations.h"

// Arms hang down at rest; a roll about Z lifts ArmL (on the -X side) outward with a negative angle
// and ArmR with a positive one.

#include <initializer_list>
#include <string>
#include <utility>

#include "engine/anim/AnimationClip.h"
#include "game/art/FigureModel.h"
#include "game/player/PlayerAnimationController.h"

using namespace engine;

namespace {

using Key = std::pair<float, Vector3>;

// A rotation curve (Euler degrees) of one part through the given keys.
void Rotate(AnimationClip& clip, const std::string& part, std::initializer_list<Key> keys) {
  AnimationCurve curve;
  curve.interpolation = CurveInterpolation::Smooth;
  for (const Key& k : keys) curve.AddKey(k.first, k.second);
  clip.SetCurve(part, AnimatedProperty::LocalRotation, std::move(curve));
}

void Move(AnimationClip& clip, const std::string& part, std::initializer_list<Key> keys) {
  AnimationCurve curve;
  curve.interpolation = CurveInterpolation::Smooth;
  for (const Key& k : keys) curve.AddKey(k.first, k.second);
  clip.SetCurve(part, AnimatedProperty::LocalPosition, std::move(curve));
}

std::shared_ptr<AnimationClip> Idle() {
  auto c = std::make_shared<AnimationClip>("Idle", 2.0f, true);
  Rotate(*c, "Spine", {{0, {0, 0, 0}}, {1, {3, 0, 0}}, {2, {0, 0, 0}}});
  Rotate(*c, "ArmL", {{0, {0, 0, -8}}, {1, {0, 0, -12}}, {2, {0, 0, -8}}});
  Rotate(*c, "ArmR", {{0, {0, 0, 8}}, {1, {0, 0, 12}}, {2, {0, 0, 8}}});
  return c;
}

std::shared_ptr<AnimationClip> Run() {
  auto c = std::make_shared<AnimationClip>("Run", 0.5f, true);
  Rotate(*c, "LegL", {{0, {-40, 0, 0}}, {0.25f, {40, 0, 0}}, {0.5f, {-40, 0, 0}}});
  Rotate(*c, "LegR", {{0, {40, 0, 0}}, {0.25f, {-40, 0, 0}}, {0.5f, {40, 0, 0}}});
  Rotate(*c, "ArmL", {{0, {35, 0, -10}}, {0.25f, {-35, 0, -10}}, {0.5f, {35, 0, -10}}});
  Rotate(*c, "ArmR", {{0, {-35, 0, 10}}, {0.25f, {35, 0, 10}}, {0.5f, {-35, 0, 10}}});
  Rotate(*c, "Spine", {{0, {12, 0, 0}}, {0.5f, {12, 0, 0}}});
  return c;
}

Vector3 Socket(float twist) { return {FigureModel::SocketPitch, twist, 0}; }

std::shared_ptr<AnimationClip> ToAttack() {
  auto c = std::make_shared<AnimationClip>("ToAttack", 0.4f, false);
  Rotate(*c, "Spine", {{0, {10, 0, 0}}, {0.4f, {-5, 0, 0}}});
  Rotate(*c, "ArmR", {{0, {0, 0, 10}}, {0.4f, {-70, 0, 20}}});
  Rotate(*c, "HandSocket", {{0, Socket(0)}, {0.4f, Socket(HeroAnimations::HeldTwist)}});
  Rotate(*c, "ArmL", {{0, {0, 0, -10}}, {0.4f, {-40, 0, -20}}});
  return c;
}

std::shared_ptr<AnimationClip> Hurt() {
  auto c = std::make_shared<AnimationClip>("Hurt", 0.45f, false);
  Rotate(*c, "Spine", {{0, {0, 0, 0}}, {0.12f, {-25, 0, 0}}, {0.45f, {0, 0, 0}}});
  Rotate(*c, "Head", {{0, {0, 0, 0}}, {0.12f, {-20, 0, 10}}, {0.45f, {0, 0, 0}}});
  return c;
}

// The blows of the boss fight land at their impact, through the event the fight driver hears.
std::shared_ptr<AnimationClip> Punch(const char* name, const char* arm, float side) {
  auto c = std::make_shared<AnimationClip>(name, 0.5f, false);
  c->AddEvent(HeroAnimations::PunchImpact, PlayerAnimationController::kLandBlow);
  Rotate(*c, arm, {{0, {-20, 0, 20 * side}}, {0.15f, {-90, 0, 0}}, {0.5f, {-20, 0, 20 * side}}});
  Rotate(*c, "Spine", {{0, {0, 0, 0}}, {0.15f, {0, -25 * side, 0}}, {0.5f, {0, 0, 0}}});
  return c;
}

std::shared_ptr<AnimationClip> Kick() {
  auto c = std::make_shared<AnimationClip>("Kick", 0.6f, false);
  c->AddEvent(HeroAnimations::KickImpact, PlayerAnimationController::kLandBlow);
  Rotate(*c, "LegR", {{0, {0, 0, 0}}, {0.2f, {-95, 0, 0}}, {0.6f, {0, 0, 0}}});
  Rotate(*c, "Spine", {{0, {0, 0, 0}}, {0.2f, {-15, 0, 0}}, {0.6f, {0, 0, 0}}});
  return c;
}

std::shared_ptr<AnimationClip> Fall() {
  auto c = std::make_shared<AnimationClip>("Fall", 0.8f, false);
  Rotate(*c, "Hips", {{0, {0, 0, 0}}, {0.8f, {-85, 0, 0}}});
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

// The smashes, timed against the finale's forward move: the strength tester puts the button
// 50 + 6 × r + customZ ahead of the hero, where r is the hand hammer's scale; the move covers the 50
// in 2 s after the tier's delay. The hand hammer's head sits 6 × r from the grip (HeroPrefab's grip
// scale), so a hammer swung level reaches 6 × r past the hand whatever its size, and each clip
// carries the body `lunge` further along the track at the blow, so the head lands on the button at
// exactly the end of the move. During the move the hammer is held up and leaning out, out of
// the button's reach; it comes round in the last SwingSeconds.
struct SmashTiming {
  const char* name;
  float delay;  // the tester's delayStartAnim for the tier
  float customZ;
  float hop;  // height of the jump during the move
};

std::shared_ptr<AnimationClip> Smash(const SmashTiming& t) {
  const float impact = t.delay + HeroAnimations::SmashMoveSeconds;
  const float swing = impact - HeroAnimations::SwingSeconds;
  const float lunge = t.customZ - HeroAnimations::GripAhead;
  const float end = impact + 0.5f;
  auto c = std::make_shared<AnimationClip>(t.name, end, false);
  const Vector3 back{HeroAnimations::WindUpArmX, 0, 0};
  const Vector3 level{HeroAnimations::LevelArmX, 0, 0};
  Rotate(*c, "ArmR", {{0, {-70, 0, 20}}, {0.3f, back}, {swing, back}, {impact, level}, {end, level}});
  const Vector3 held = Socket(HeroAnimations::HeldTwist);
  Rotate(*c, "HandSocket", {{0, held}, {swing, held}, {impact, Socket(0)}, {end, Socket(0)}});
  Rotate(*c, "ArmL",
         {{0, {0, 0, -10}},
          {0.3f, {-150, 0, -10}},
          {swing, {-150, 0, -10}},
          {impact, {-20, 0, -10}},
          {end, {-20, 0, -10}}});
  Rotate(*c, "Spine",
         {{0, {0, 0, 0}}, {0.3f, {-12, 0, 0}}, {swing, {-12, 0, 0}}, {impact, {0, 0, 0}}, {end, {0, 0, 0}}});
  Rotate(*c, "Hips", {{0, {0, 0, 0}}, {end, {0, 0, 0}}});
  Rotate(*c, "LegL", {{0, {0, 0, 0}}, {swing, {-20, 0, 0}}, {impact, {-35, 0, 0}}, {end, {-35, 0, 0}}});
  Rotate(*c, "LegR", {{0, {0, 0, 0}}, {swing, {15, 0, 0}}, {impact, {25, 0, 0}}, {end, {25, 0, 0}}});
  const float hips = FigureModel::HipsHeight;
  const float rise = t.delay + HeroAnimations::SmashMoveSeconds * 0.45f;
  Move(*c, "Hips",
       {{0, {0, hips, 0}},
        {t.delay, {0, hips, 0}},
        {rise, {0, hips + t.hop, lunge * 0.5f}},
        {swing, {0, hips, lunge}},
        {impact, {0, hips, lunge}},
        {end, {0, hips, lunge}}});
  return c;
}

}  // namespace

std::shared_ptr<AnimatorController> HeroAnimations::Controller() {
  static std::shared_ptr<AnimatorController> made = [] {
    auto c = std::make_shared<AnimatorController>("Hero");
    std::pair<const char*, std::shared_ptr<AnimationClip>> states[] = {
        {"Idle", Idle()},
        {"Run", Run()},
        {"ToAttack", ToAttack()},
        {"Hurt", Hurt()},
        {"LeftPunch", Punch("LeftPunch", "ArmL", -1)},
        {"RightPunch", Punch("RightPunch", "ArmR", 1)},
        {"Kick", Kick()},
        {"Fall", Fall()},
        {"Win", Win()},
        {"Smash1", Smash({"Smash1", 0.0f, 0.5f, 0.6f})},
        {"Smash", Smash({"Smash", 0.0f, 3.0f, 1.2f})},
        {"Smash2", Smash({"Smash2", 1.875f, -9.0f, 3.5f})},
    };
    for (auto& [trigger, clip] : states) {
      int state = c->AddState(trigger, clip);
      c->AddTrigger(trigger);
      c->AddAnyStateTransition(state).OnTrigger(trigger).Duration(0.1f);
    }
    // A hurt hero runs on again once the flinch is over.
    c->AddTransition(c->FindState("Hurt"), c->FindState("Run")).ExitTime(1.0f).Duration(0.1f);
    c->SetDefaultState(c->FindState("Idle"));
    return c;
  }();
  return made;
}
