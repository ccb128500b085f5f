/*
 * Checks which trigger calls overlapping colliders receive, in what order, and when a pair ends
 * silently. Tests place boxes around the point where they meet, attach logs that record each call
 * as text such as "enter gem", step the scene and compare the logs. A pair's first overlapping
 * step sends enter and later ones send stay; moving apart sends exit, while disabling,
 * deactivating or destroying a side sends none. Tests that run several cases in one scene place
 * them 10 units apart so that they cannot meet.
 */
#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {
namespace {

using PhysicsTriggers = PhysicsScene;

// Strings the expected runs together in order, so a log can be written as enter, a number of
// stays, then exit.
std::vector<std::string> Joined(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

TEST_F(PhysicsTriggers, KinematicHeroPassingAStaticTriggerGetsEnterStaysAndExitOnBothSides) {
  GameObject* hero = Trigger("hero", {0, 0, -3});
  Body(hero, BodyKind::Kinematic);
  TriggerLog* heroLog = Log(hero);
  TriggerLog* partnerLog = Log(Trigger("partner", {0, 0, 0}));
  // 0.3 per step: inside from z = -0.9 to 0.9, seven steps.
  for (int k = 1; k <= 20; ++k) {
    // Computed from k rather than added up, so rounding errors do not build up near the edge of
    // the overlap.
    hero->transform()->SetPosition({0, 0, -3 + 0.3f * k});
    Step();
  }
  // The first overlapping step sends only enter, so the seven steps inside give one enter and six
  // stays. At k = 14 the hero stands at 1.2, past the reach of 1, and the exit follows.
  EXPECT_EQ(heroLog->calls, Joined({{"enter partner"}, Repeat("stay partner", 6), {"exit partner"}}));
  EXPECT_EQ(partnerLog->calls, Joined({{"enter hero"}, Repeat("stay hero", 6), {"exit hero"}}));
}

struct Side {
  bool trigger;
  BodyKind body;
};
struct PairCase {
  const char* what;
  Side a, b;
  bool reports;
};

TEST_F(PhysicsTriggers, APairReportsOnlyWithATriggerAndARigidBody) {
  // Reporting takes at least one trigger and at least one body in the pair, on the same side or on
  // different ones. Either kind of body will do, and two solids never report here, whatever their
  // bodies.
  const PairCase cases[] = {
      {"two static triggers", {true, BodyKind::None}, {true, BodyKind::None}, false},
      {"static trigger, static solid", {true, BodyKind::None}, {false, BodyKind::None}, false},
      {"kinematic trigger, static trigger", {true, BodyKind::Kinematic}, {true, BodyKind::None}, true},
      {"kinematic solid, static trigger", {false, BodyKind::Kinematic}, {true, BodyKind::None}, true},
      {"dynamic solid, static trigger", {false, BodyKind::Dynamic}, {true, BodyKind::None}, true},
      {"kinematic trigger, static solid", {true, BodyKind::Kinematic}, {false, BodyKind::None}, true},
      {"two kinematic triggers", {true, BodyKind::Kinematic}, {true, BodyKind::Kinematic}, true},
      {"kinematic solid, static solid", {false, BodyKind::Kinematic}, {false, BodyKind::None}, false},
      {"two kinematic solids", {false, BodyKind::Kinematic}, {false, BodyKind::Kinematic}, false},
  };
  std::vector<std::pair<TriggerLog*, TriggerLog*>> logs;
  float x = 0;
  for (const PairCase& c : cases) {
    GameObject* a = Box("a", {x, 0, 0}, Vector3(1), c.a.trigger);
    // Half a unit apart, so the two unit boxes overlap from the first step.
    GameObject* b = Box("b", {x, 0, 0.5f}, Vector3(1), c.b.trigger);
    // A side without a body has no Rigidbody to set up, which the null check allows for.
    for (auto [go, side] : {std::pair{a, c.a}, std::pair{b, c.b}})
      if (Rigidbody* rb = Body(go, side.body)) rb->SetUseGravity(false);
    // Kept in the order of the cases, because the checks below match logs to cases by index.
    logs.emplace_back(Log(a), Log(b));
    x += 10;
  }
  Step();
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].what);
    // Both sides are checked, since a pair that reports must call each of them exactly once.
    EXPECT_EQ(logs[i].first->Count("enter b"), cases[i].reports ? 1 : 0);
    EXPECT_EQ(logs[i].second->Count("enter a"), cases[i].reports ? 1 : 0);
  }
}

TEST_F(PhysicsTriggers, AChildColliderReportsToItsObjectAndToTheBodyObjectWithTheChildAsOther) {
  GameObject* hero = GameObject::Create("hero");
  Rigidbody* rb = Body(hero, BodyKind::Kinematic);
  // The hammer has no body of its own and belongs to the hero's. The hero has no collider, so its
  // calls can only come from the hammer.
  GameObject* hammer = Box("hammer", {0, 0, 2}, Vector3(1), true, hero->transform());
  TriggerLog* heroLog = Log(hero);
  TriggerLog* hammerLog = Log(hammer);
  TriggerLog* gemLog = Log(Trigger("gem", {0, 0, 2.5f}));
  Step();
  EXPECT_EQ(hammer->GetComponent<Collider>()->attachedRigidbody(), rb);
  EXPECT_EQ(heroLog->calls, std::vector<std::string>{"enter gem"});
  EXPECT_EQ(hammerLog->calls, std::vector<std::string>{"enter gem"});
  // The gem hears one call, although two objects on the other side received theirs, and it names
  // the collider's object rather than the body's.
  EXPECT_EQ(gemLog->calls, std::vector<std::string>{"enter hammer"});
}

// The second function may be left null when a test never switches the object back on.
struct SwitchOff {
  const char* what;
  std::function<void(GameObject*)> off, on;
};

TEST_F(PhysicsTriggers, AColliderThatStopsActingLeavesWithoutExitAndEntersAgainWhenBack) {
  const SwitchOff cases[] = {
      {"collider disabled", [](GameObject* g) { g->GetComponent<Collider>()->SetEnabled(false); },
       [](GameObject* g) { g->GetComponent<Collider>()->SetEnabled(true); }},
      {"object deactivated", [](GameObject* g) { g->SetActive(false); },
       [](GameObject* g) { g->SetActive(true); }},
  };
  float x = 0;
  for (const SwitchOff& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* hero = Trigger("hero", {x, 0, 0});
    Body(hero, BodyKind::Kinematic);
    TriggerLog* heroLog = Log(hero);
    GameObject* lava = Trigger("lava", {x, 0, 0.5f});
    Step(2);
    EXPECT_EQ(heroLog->calls, (std::vector<std::string>{"enter lava", "stay lava"}));
    c.off(lava);
    // The boxes still overlap in space during these steps, yet neither a stay nor an exit may
    // arrive.
    Step(3);
    EXPECT_EQ(heroLog->calls, (std::vector<std::string>{"enter lava", "stay lava"}));
    c.on(lava);
    Step();
    // The pair was forgotten rather than paused, so coming back starts with enter, not stay.
    EXPECT_EQ(heroLog->calls, (std::vector<std::string>{"enter lava", "stay lava", "enter lava"}));
    x += 10;
  }
}

TEST_F(PhysicsTriggers, ADestroyedObjectSendsNoExit) {
  for (bool immediate : {false, true}) {
    SCOPED_TRACE(immediate ? "DestroyImmediate" : "Destroy");
    const float x = immediate ? 10.0f : 0.0f;
    GameObject* hero = Trigger("hero", {x, 0, 0});
    Body(hero, BodyKind::Kinematic);
    TriggerLog* heroLog = Log(hero);
    GameObject* gem = Trigger("gem", {x, 0, 0.5f});
    Step();
    if (immediate)
      DestroyImmediate(gem);
    else
      Destroy(gem);
    Step(3);
    // A deferred destroy lands at the end of the frame, after that frame's step saw the gem once more.
    const auto expected =
        immediate ? std::vector<std::string>{"enter gem"} : std::vector<std::string>{"enter gem", "stay gem"};
    EXPECT_EQ(heroLog->calls, expected);
    // Shows that the pair itself is gone, not merely silent. The hero of the first pass is still
    // in the scene but no longer has a partner.
    EXPECT_EQ(World::Current().Get<PhysicsWorld>().triggerPairCount(), 0u);
  }
}

TEST_F(PhysicsTriggers, AHandlerThatRemovesTheOtherObjectCancelsItsLaterCallsInTheBatch) {
  const SwitchOff cases[] = {
      {"deactivated", [](GameObject* g) { g->SetActive(false); }, nullptr},
      {"destroyed at once", [](GameObject* g) { DestroyImmediate(g); }, nullptr},
  };
  float x = 0;
  for (const SwitchOff& c : cases) {
    SCOPED_TRACE(c.what);
    // Compares addresses, which works because c is a reference into the array and not a copy.
    const bool destroyed = &c == &cases[1];
    GameObject* hero = Trigger("hero", {x, 0, 0});
    Body(hero, BodyKind::Kinematic);
    TriggerLog* heroLog = Log(hero);
    GameObject* first = Trigger("first", {x, 0, 0.5f});
    GameObject* second = Trigger("second", {x, 0, -0.5f});
    TriggerLog* firstLog = Log(first);
    TriggerLog* secondLog = Log(second);
    // Both pairs start in the same step; the hero's call for the first comes before the second's.
    heroLog->onEnter = [&](Collider* other) {
      // The second's pair began in this same step and its calls are still waiting, so removing it
      // here must cancel them on both sides.
      if (other->name() == "first") c.off(second);
    };
    Step(2);
    EXPECT_EQ(heroLog->calls, (std::vector<std::string>{"enter first", "stay first"}));
    EXPECT_EQ(firstLog->calls, (std::vector<std::string>{"enter hero", "stay hero"}));
    // After a destroy both the second object and its log are gone, so they may be touched only in
    // the deactivated case.
    if (!destroyed) {
      EXPECT_TRUE(secondLog->calls.empty());
      second->SetActive(true);
      Step();
      EXPECT_EQ(secondLog->calls, std::vector<std::string>{"enter hero"});
    }
    // The handler refers to variables of this loop pass, while the hero stays in the scene for the
    // next one, so it must be dropped before they go out of scope.
    heroLog->onEnter = nullptr;
    x += 10;
  }
}

TEST_F(PhysicsTriggers, AHandlerThatDeactivatesTheOtherStopsTheRestOfThatCall) {
  GameObject* hero = Trigger("hero", {0, 0, 0});
  Body(hero, BodyKind::Kinematic);
  TriggerLog* absorbs = Log(hero);
  TriggerLog* later = Log(hero);  // a second behaviour on the hero, called after the first
  absorbs->onEnter = [](Collider* other) { other->gameObject()->SetActive(false); };
  TriggerLog* partnerLog = Log(Trigger("partner", {0, 0, 0.5f}));
  Step(2);
  EXPECT_EQ(absorbs->calls, std::vector<std::string>{"enter partner"});
  // The partner is checked again before each receiver: once the first behaviour has deactivated
  // it, neither the hero's second behaviour nor the partner itself is called.
  EXPECT_TRUE(later->calls.empty());
  EXPECT_TRUE(partnerLog->calls.empty());
}

TEST_F(PhysicsTriggers, MakingATriggerSolidEndsThePairsOnlyItsTriggerMade) {
  GameObject* hero = Trigger("hero", {0, 0, 0});
  Body(hero, BodyKind::Kinematic);
  TriggerLog* heroLog = Log(hero);
  Box("wall", {0, 0, 0.5f});       // solid: a pair only while the hero is a trigger
  Trigger("lava", {0, 0, -0.5f});  // a trigger itself: the pair holds either way
  Step();
  hero->GetComponent<Collider>()->SetIsTrigger(false);
  Step();
  // Once solid, the hero forms no trigger pair with the solid wall, so that pair ends. Unlike a
  // disabled collider it is still there, and so an exit is sent.
  EXPECT_EQ(heroLog->calls, (std::vector<std::string>{"enter wall", "enter lava", "stay lava", "exit wall"}));
}

TEST_F(PhysicsTriggers, TheColliderGrowsWithItsObjectsScale) {
  GameObject* hero = Trigger("hero", {0, 0, 0});
  Body(hero, BodyKind::Kinematic);
  TriggerLog* heroLog = Log(hero);
  Trigger("partner", {0, 0, 1.6f});  // 0.6 beyond the hero's reach at scale 1
  Step();
  EXPECT_TRUE(heroLog->calls.empty());
  hero->transform()->SetLocalScale(Vector3(1.5f));  // reach 0.75 + 0.5 still short of 1.6
  Step();
  EXPECT_TRUE(heroLog->calls.empty());
  // The reach is now 1.5 + 0.5 = 2, past the 1.6 between the centres.
  hero->transform()->SetLocalScale(Vector3(3));
  Step();
  EXPECT_EQ(heroLog->calls, std::vector<std::string>{"enter partner"});
}

TEST_F(PhysicsTriggers, OverlapUsesTheRealShapesNotTheirBoxes) {
  GameObject* ball = GameObject::Create("ball");
  ball->AddComponent<SphereCollider>()->SetIsTrigger(true);
  Body(ball, BodyKind::Kinematic);
  TriggerLog* ballLog = Log(ball);
  // Corner to corner: the boxes around both shapes overlap, the sphere and the cube do not.
  Trigger("corner", {0.8f, 0.8f, 0.8f});
  // The cube's nearest corner is at 0.3 on each axis, 0.52 from the ball's centre and so just
  // outside a radius of 0.5. The move below puts the ball's centre on that corner.
  Step();
  EXPECT_TRUE(ballLog->calls.empty());
  ball->transform()->SetPosition({0.3f, 0.3f, 0.3f});
  Step();
  EXPECT_EQ(ballLog->calls, std::vector<std::string>{"enter corner"});
}

}  // namespace
}  // namespace physics_test
