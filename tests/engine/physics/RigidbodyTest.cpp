/*
 * Checks how bodies move in a stepped scene: falling, pushing, forces, constraints, sleep, and the
 * two-way exchange of poses between transforms and the simulation. Each test builds objects
 * through the fixture's helpers, advances time with Step() and compares the result with values
 * worked out by hand. Setters take effect at different moments, some at once and some on the next
 * step, so the place of each Step() between a change and its check is part of what is tested.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsScene.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Physics.h"

namespace physics_test {
namespace {

using PhysicsBodies = PhysicsScene;

// Expectations turn step counts into seconds with this value, so it must equal the time one Step()
// advances. A move of 0.1 per step therefore means 0.1 / 0.02 = 5 units per second.
constexpr float kDt = 0.02f;
constexpr float kG = 9.81f;

// Distance fallen from rest after n steps of the semi-implicit Euler the simulation uses.
float FallAfter(int n) { return kG * kDt * kDt * n * (n + 1) / 2.0f; }

TEST_F(PhysicsBodies, KinematicBricksHoldUntilSwitchedDynamicThenFallFromWhereTheyAre) {
  GameObject* wall = GameObject::Create("wall");
  wall->transform()->SetPosition({0, 0, 10});
  GameObject* brick = Box("brick", {0, 5, 10}, Vector3(0.5f), false, wall->transform());
  Rigidbody* rb = Body(brick, BodyKind::Kinematic);
  Box("ground", {0, 0, 0}, {10, 1, 40});  // top at 0.5
  GameObject* resting = Box("resting", {3, 2, 0}, Vector3(0.5f));
  Rigidbody* restingBody = Body(resting, BodyKind::Kinematic);
  // Gravity must not act on kinematic bodies, so ten steps leave both exactly at their starting
  // heights.
  Step(10);
  EXPECT_FLOAT_EQ(brick->transform()->position().y, 5);
  EXPECT_FLOAT_EQ(resting->transform()->position().y, 2);

  rb->SetIsKinematic(false);
  restingBody->SetIsKinematic(false);
  Step(25);
  // 25 steps fall 9.81 * 0.0004 * 325 = 1.275, against 1.226 for the exact parabola, so the
  // tolerance also pins the integration scheme. At about 3.72 the brick is still well above the
  // ground, which keeps this a free fall.
  EXPECT_NEAR(brick->transform()->position().y, 5 - FallAfter(25), 1e-3);
  EXPECT_NEAR(brick->transform()->localPosition().y, 5 - FallAfter(25), 1e-3);  // written through the parent
  EXPECT_NEAR(rb->velocity().y, -kG * 25 * kDt, 1e-3);
  EXPECT_NEAR(brick->transform()->position().z, 10, 1e-4);
  Step(75);
  // The ground's top at 0.5 plus half the box's height of 0.5 gives 0.75.
  EXPECT_NEAR(resting->transform()->position().y, 0.75f, 0.02f);  // on the ground, not through it
}

TEST_F(PhysicsBodies, AHeroMadeSolidPushesABrickAndAsATriggerPassesThroughOne) {
  Box("ground", {0, -0.5f, 10}, {10, 1, 40});  // top at 0
  GameObject* pushed = Box("pushed", {0, 0.25f, 4}, Vector3(0.5f));
  GameObject* passed = Box("passed", {0, 0.25f, 14}, Vector3(0.5f));
  Body(pushed, BodyKind::Dynamic);
  Body(passed, BodyKind::Dynamic);
  GameObject* hero = Trigger("hero", {0, 0.5f, 0});
  Body(hero, BodyKind::Kinematic);
  TriggerLog* heroLog = Log(hero);
  Collider* heroCollider = hero->GetComponent<Collider>();
  Step(10);  // the bricks settle on the ground

  // Starts from the hero's present z, so the second call carries on where the first ended. Each
  // small move gets its own step; a single jump to the target would skip the contacts and overlaps
  // in between.
  auto runTo = [&](float z) {
    for (float at = hero->transform()->position().z; at < z;) {
      at += 0.1f;  // 5 units per second
      hero->transform()->SetPosition({0, 0.5f, at});
      Step();
    }
  };
  heroCollider->SetIsTrigger(false);
  runTo(7);
  // A brick touching the front face of a hero at 7 would have its centre near 7 + 0.5 + 0.25 =
  // 7.75; the bound leaves room for some overlap.
  EXPECT_GT(pushed->transform()->position().z, 7.2f);  // shoved ahead of the hero's front face
  heroCollider->SetIsTrigger(true);
  runTo(18);
  EXPECT_NEAR(passed->transform()->position().z, 14, 0.01f);
  // Counted by name rather than by comparing the whole log, since the hero can meet the ground and
  // the pushed brick as a trigger too.
  EXPECT_EQ(heroLog->Count("enter passed"), 1);
  EXPECT_EQ(heroLog->Count("exit passed"), 1);
}

struct ForceCase {
  const char* what;
  ForceMode mode;
  float push;           // upward, on a body of mass 2
  float velocityAfter;  // vertical velocity after one step with gravity
};

TEST_F(PhysicsBodies, AddForceChangesTheVelocityByItsMode) {
  // A mass of 2 tells the modes apart, because only Impulse and Force divide by it. With gravity
  // taking 0.196 per step, the results are 4.804, 9.804, 0.804 and 1.804.
  const ForceCase cases[] = {
      {"impulse", ForceMode::Impulse, 10, 10 / 2.0f - kG * kDt},
      {"velocity change", ForceMode::VelocityChange, 10, 10 - kG * kDt},
      {"force over a step", ForceMode::Force, 100, 100 / 2.0f * kDt - kG * kDt},
      {"acceleration over a step", ForceMode::Acceleration, 100, 100 * kDt - kG * kDt},
  };
  std::vector<Rigidbody*> bodies;
  float x = 0;
  for (const ForceCase& c : cases) {
    Rigidbody* rb = Body(Box(c.what, {x, 0, 0}), BodyKind::Dynamic);
    rb->SetMass(2);
    bodies.push_back(rb);
    x += 5;
  }
  Step();  // the mass is in effect from the first step
  for (size_t i = 0; i < std::size(cases); ++i) {
    // Clears the speed gained from gravity in the first step, so the result holds the push and
    // exactly one step of gravity.
    bodies[i]->SetVelocity(Vector3(0));
    bodies[i]->AddForce({0, cases[i].push, 0}, cases[i].mode);
  }
  Step();
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].what);
    EXPECT_NEAR(bodies[i]->velocity().y, cases[i].velocityAfter, 1e-4);
    EXPECT_NEAR(bodies[i]->velocity().x, 0, 1e-6);
  }
}

TEST_F(PhysicsBodies, FreezingPositionYReplacesEarlierConstraintsAndHoldsTheHeightExactly) {
  GameObject* weight = Box("weight", {0, 3, 0});
  Rigidbody* rb = Body(weight, BodyKind::Dynamic);
  // The flags combine as a mask. With X frozen the sideways velocity set next has no effect, while
  // Y stays free and the box falls about 0.06 in five steps.
  rb->SetConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotation);
  rb->SetVelocity({1, 0, 0});
  Step(5);
  EXPECT_FLOAT_EQ(weight->transform()->position().x, 0);
  EXPECT_LT(weight->transform()->position().y, 3);
  ASSERT_LE(rb->velocity().y, -0.1f);  // falling: the moment the strength tester freezes its weight

  const float height = weight->transform()->position().y;
  rb->SetConstraints(RigidbodyConstraints::FreezePositionY);
  // Freezing an axis clears its velocity at once, before any step runs.
  EXPECT_EQ(rb->velocity().y, 0);
  // The downward part must be dropped as well: a velocity set after the freeze may not move the
  // frozen axis.
  rb->SetVelocity({1, -3, 0});
  Step(50);
  // Compared exactly, not within a tolerance, so even a tiny drift over the 50 steps fails.
  EXPECT_EQ(weight->transform()->position().y, height);
  EXPECT_EQ(rb->velocity().y, 0);
  // 50 steps of 0.02 s at 1 unit per second, starting from the 0 that the earlier freeze held.
  EXPECT_NEAR(weight->transform()->position().x, 1.0f, 1e-3);  // X is free again
}

TEST_F(PhysicsBodies, AKinematicBodyReportsTheVelocityItsMovesImply) {
  GameObject* hero = Box("hero", {0, 0, 0});
  Rigidbody* rb = Body(hero, BodyKind::Kinematic);
  Step();
  for (int i = 1; i <= 3; ++i) {
    hero->transform()->SetPosition({0, 0, 0.1f * i});
    Step();
  }
  // The velocity comes from the change of pose over the last step, 0.1 / 0.02 = 5, and falls back
  // to zero after a step without a move.
  EXPECT_NEAR(rb->velocity().z, 5, 1e-3);
  Step();
  EXPECT_NEAR(rb->velocity().z, 0, 1e-6);

  // A physics move lands during the next step; the transform follows after it.
  rb->MovePosition({0, 1, 0.3f});
  // Nothing has stepped yet, so the transform still shows the old pose. A dynamic body differs
  // here: its MovePosition shows on the transform at once.
  EXPECT_FLOAT_EQ(hero->transform()->position().y, 0);
  Step();
  EXPECT_FLOAT_EQ(hero->transform()->position().y, 1);
  EXPECT_FLOAT_EQ(rb->position().y, 1);
  EXPECT_NEAR(rb->velocity().y, 1 / kDt, 1e-2);

  const Quaternion quarterTurn = Rotation::Euler(0, 90, 0);
  rb->MoveRotation(quarterTurn);
  Step();
  // A quaternion and its negative describe the same rotation, so the absolute dot product is
  // compared with 1.
  EXPECT_NEAR(std::fabs(glm::dot(hero->transform()->rotation(), quarterTurn)), 1, 1e-5);
  // A quarter turn within one step: 1.571 / 0.02 = 78.5 radians per second.
  EXPECT_NEAR(rb->angularVelocity().y, Mathf::PI / 2 / kDt, 1e-2);
}

TEST_F(PhysicsBodies, MovePositionTeleportsADynamicBodyAndKeepsItsVelocity) {
  GameObject* ball = Box("ball", {0, 0, 0});
  Rigidbody* rb = Body(ball, BodyKind::Dynamic);
  rb->SetUseGravity(false);
  rb->SetVelocity({0, 0, 2});
  Step();
  rb->MovePosition({5, 0, 0});
  EXPECT_FLOAT_EQ(ball->transform()->position().x, 5);
  Step();
  EXPECT_NEAR(ball->transform()->position().x, 5, 1e-5);
  // The teleport to z = 0 discards the 0.04 travelled in the first step, so only the step after it
  // counts.
  EXPECT_NEAR(ball->transform()->position().z, 2 * kDt, 1e-5);
  EXPECT_NEAR(rb->velocity().z, 2, 1e-5);
}

// A body takes its transform again only after game code moved it. Each move below, made once the
// body has settled (and after the body wrote its own pose), must reach the simulation on the next
// step: a body that kept its old pose shows up where it was.
TEST_F(PhysicsBodies, GameCodeMovesReachTheBodyOnTheNextStepWhateverMovedThem) {
  struct Case {
    const char* what;
    BodyKind kind;
    bool viaParent;
    bool asleep;
  };
  const Case cases[] = {
      {"kinematic, moved itself", BodyKind::Kinematic, false, false},
      {"kinematic, its parent moved", BodyKind::Kinematic, true, false},
      {"dynamic, moved itself", BodyKind::Dynamic, false, false},
      {"dynamic asleep, moved itself", BodyKind::Dynamic, false, true},
      {"dynamic asleep, its parent moved", BodyKind::Dynamic, true, true},
  };
  for (const Case& c : cases) {
    GameObject* holder = GameObject::Create("holder");
    GameObject* crate = Box("crate", {0, 10, 0}, Vector3(1), false, holder->transform());
    Rigidbody* rb = Body(crate, c.kind);
    // Without gravity a dynamic crate stays where it was put, and the same expectations serve both
    // kinds of body.
    rb->SetUseGravity(false);
    Step(3);
    if (c.asleep) rb->Sleep();
    Step(2);
    for (int move = 1; move <= 3; ++move) {
      // Targets run (2, 10, 1), (4, 10, 2), (6, 10, 3). The crate sits 10 above its holder, so a
      // move through the parent subtracts that offset to bring the crate to the same world
      // position.
      const Vector3 to(static_cast<float>(move) * 2, 10, static_cast<float>(move));
      if (c.viaParent)
        holder->transform()->SetPosition(to - Vector3(0, 10, 0));
      else
        crate->transform()->SetPosition(to);
      Step();
      EXPECT_NEAR(glm::length(rb->position() - to), 0, 1e-4f) << c.what << ", move " << move;
      EXPECT_NEAR(glm::length(crate->transform()->position() - to), 0, 1e-4f) << c.what << ", move " << move;
      Step(2);  // untouched steps in between: the body stays where it was put
      EXPECT_NEAR(glm::length(rb->position() - to), 0, 1e-4f) << c.what << ", move " << move;
    }
    // Takes the crate away with its parent, so the next case can start at the same spot without
    // touching it.
    DestroyImmediate(holder);
    Step();
  }
}

TEST_F(PhysicsBodies, ASleepingBodyHoldsUntilWoken) {
  GameObject* crate = Box("crate", {0, 4, 0});
  Rigidbody* rb = Body(crate, BodyKind::Dynamic);
  Step();
  rb->Sleep();
  const float height = crate->transform()->position().y;
  Step(10);
  EXPECT_TRUE(rb->IsSleeping());
  EXPECT_EQ(crate->transform()->position().y, height);
  rb->WakeUp();
  Step(10);
  EXPECT_FALSE(rb->IsSleeping());
  // Ten steps from rest fall 9.81 * 0.0004 * 55 = 0.216, comfortably past the 0.1 asked for.
  EXPECT_LT(crate->transform()->position().y, height - 0.1f);
}

TEST_F(PhysicsBodies, GravityIsPerBodyAndGlobal) {
  Rigidbody* floating = Body(Box("floating", {0, 0, 0}), BodyKind::Dynamic);
  floating->SetUseGravity(false);
  Rigidbody* falling = Body(Box("falling", {5, 0, 0}), BodyKind::Dynamic);
  // Gravity is shared by all scenes in the process, so it has to be put back for the tests that
  // follow.
  const Vector3 saved = Physics::gravity;
  Physics::gravity = {0, 0, 5};
  Step(10);
  Physics::gravity = saved;
  EXPECT_EQ(floating->velocity(), Vector3(0));
  // 5 * 10 * 0.02 = 1 along z. The y check below shows that the new vector replaces the old one
  // instead of adding to it.
  EXPECT_NEAR(falling->velocity().z, 5 * 10 * kDt, 1e-4);
  EXPECT_NEAR(falling->velocity().y, 0, 1e-6);
}

}  // namespace
}  // namespace physics_test
