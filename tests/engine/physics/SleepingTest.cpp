#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"

namespace physics_test {
namespace {

using PhysicsSleep = PhysicsScene;

constexpr int kSettle = 200;  // 4 s: longer than a body must keep still before it sleeps

TEST_F(PhysicsSleep, IdleBodiesSleepAndAKinematicMoveAfterwardsStillPushesAndHasItsVelocity) {
  PhysicsWorld& physics = world.Get<PhysicsWorld>();
  Box("ground", {0, -0.5f, 0}, {10, 1, 40});  // top at 0
  GameObject* crate = Box("crate", {0, 1, 2});
  Rigidbody* crateBody = Body(crate, BodyKind::Dynamic);
  GameObject* pusher = Box("pusher", {0, 0.5f, 0});
  Rigidbody* pusherBody = Body(pusher, BodyKind::Kinematic);
  Step(kSettle);
  EXPECT_TRUE(crateBody->IsSleeping());  // dropped, settled, asleep
  EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.02f);
  EXPECT_EQ(physics.awakeBodyCount(), 0u);  // the still kinematic one too

  // Moved by game code: woken before the step, with the velocity of the whole move.
  pusher->transform()->SetPosition({0, 0.5f, 0.1f});
  Step();
  EXPECT_EQ(physics.awakeBodyCount(), 1u);
  EXPECT_NEAR(pusherBody->velocity().z, 5, 1e-3);
  // A physics move wakes it as well; running on, it shoves the sleeping crate, which wakes.
  for (int i = 2; i <= 15; ++i) {
    pusherBody->MovePosition({0, 0.5f, 0.1f * static_cast<float>(i)});
    Step();
  }
  EXPECT_NEAR(pusher->transform()->position().z, 1.5f, 1e-5);
  EXPECT_FALSE(crateBody->IsSleeping());
  EXPECT_GT(crate->transform()->position().z, 2.05f);

  Step(kSettle);  // both keep still again
  EXPECT_TRUE(crateBody->IsSleeping());
  EXPECT_EQ(physics.awakeBodyCount(), 0u);
}

TEST_F(PhysicsSleep, ObjectsThatCannotMoveAgainstEachOtherMakeNoContactPairs) {
  PhysicsWorld& physics = world.Get<PhysicsWorld>();
  // Overlapping static solids, one of them moved by game code every step; overlapping kinematic
  // bodies inside them, one moving too.
  GameObject* mover = Box("static mover", {0, 0, 0}, Vector3(4));
  Box("static", {1, 0, 0}, Vector3(4));
  Box("static 2", {0, 1, 0}, Vector3(4));
  GameObject* kinematic = Box("kinematic", {0, 0, 0.5f});
  Body(kinematic, BodyKind::Kinematic);
  Body(Box("kinematic 2", {0.5f, 0, 0}), BodyKind::Kinematic);
  for (int i = 1; i <= 5; ++i) {
    mover->transform()->SetPosition({0.01f * static_cast<float>(i), 0, 0});
    kinematic->transform()->SetPosition({0, 0, 0.5f + 0.01f * static_cast<float>(i)});
    Step();
    EXPECT_EQ(physics.contactPairCount(), 0u) << "step " << i;
  }
  // A dynamic body among them pairs with each of the five.
  Rigidbody* loose = Body(Box("dynamic", {0.5f, 0.5f, 0.5f}), BodyKind::Dynamic);
  loose->SetUseGravity(false);
  Step();
  EXPECT_EQ(physics.contactPairCount(), 5u);
}

struct RestCase {
  const char* what;
  Vector3 centre;       // of the body's first box
  bool secondBox;       // a second box 2 units below the first, switched off once the body rests
  Vector3 laterCentre;  // the first box's centre once the body has rested
  float restingHeight;  // of the body's origin at the end, on ground whose top is at 0
};

// A body whose one box sits on its origin uses that box as it is; the body must still collide where
// its boxes are, whatever they become.
TEST_F(PhysicsSleep, ABodyRestsWhereItsBoxesAreWhateverTheirPlacement) {
  const RestCase cases[] = {
      {"one centred box", {0, 0, 0}, false, {0, 0, 0}, 0.5f},
      {"one box above the origin", {0, 1, 0}, false, {0, 1, 0}, -0.5f},
      {"one centred box moved up later", {0, 0, 0}, false, {0, 1, 0}, -0.5f},
      {"a centred box left alone once the one below goes", {0, 0, 0}, true, {0, 0, 0}, 0.5f},
  };
  float x = 0;
  struct Made {
    GameObject* object;
    BoxCollider* first;
    BoxCollider* second;
  };
  std::vector<Made> made;
  for (const RestCase& c : cases) {
    GameObject* go = Box(c.what, {x, 4, 0});
    auto* box = go->GetComponent<BoxCollider>();
    box->SetCenter(c.centre);
    BoxCollider* second = nullptr;
    if (c.secondBox) {
      second = go->AddComponent<BoxCollider>();
      second->SetCenter(c.centre - Vector3(0, 2, 0));
    }
    Body(go, BodyKind::Dynamic);
    Box("ground", {x, -0.5f, 0}, {4, 1, 4});
    made.push_back({go, box, second});
    x += 10;
  }
  Step(kSettle);
  EXPECT_NEAR(made.back().object->transform()->position().y, 2.5f, 0.03f);  // on the lower box
  for (size_t i = 0; i < std::size(cases); ++i) {
    made[i].first->SetCenter(cases[i].laterCentre);
    if (made[i].second) made[i].second->SetEnabled(false);
  }
  Step(kSettle);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].what);
    EXPECT_NEAR(made[i].object->transform()->position().y, cases[i].restingHeight, 0.03f);
    EXPECT_NEAR(made[i].object->transform()->position().x, 10.0f * static_cast<float>(i), 0.03f);
  }
}

}  // namespace
}  // namespace physics_test
