/*
 * Checks where CharacterController::Move ends up and which sides it reports touching. Each test
 * places box colliders, creates the hero and moves it without stepping the world.
 */
#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "engine/physics/CharacterController.h"

namespace physics_test {
namespace {

class PhysicsCharacter : public PhysicsScene {
 protected:
  CharacterController* Controller(const Vector3& at) {
    GameObject* go = GameObject::Create("hero");
    go->transform()->SetPosition(at);
    return go->AddComponent<CharacterController>();  // radius 0.5, height 2
  }
};

TEST_F(PhysicsCharacter, MovingDownStopsOnTheGroundAndIsGrounded) {
  Box("ground", {0, 0, 0}, {10, 1, 10});  // top at 0.5
  CharacterController* cc = Controller({0, 4, 0});
  EXPECT_EQ(cc->Move({0, -10, 0}), CollisionFlags::Below);
  EXPECT_TRUE(cc->isGrounded());
  // The ground's top at 0.5 plus half the height of 2 puts the centre at 1.5.
  EXPECT_NEAR(cc->transform()->position().y, 1.5f, 0.01f);
  EXPECT_EQ(cc->Move({2, 0, 0}), CollisionFlags::None);  // along the ground, nothing in the way
  EXPECT_NEAR(cc->transform()->position().x, 2, 1e-4);
  // The last move had no downward part and touched nothing, so the earlier landing no longer
  // counts.
  EXPECT_FALSE(cc->isGrounded());
}

TEST_F(PhysicsCharacter, AWallStopsTheMoveIntoItAndTheRestSlidesAlongIt) {
  Box("wall", {2, 0, 0}, {1, 4, 20});  // face at x = 1.5
  CharacterController* cc = Controller({0, 0, 0});
  EXPECT_EQ(cc->Move({2, 0, 2}), CollisionFlags::Sides);
  // The face at 1.5 less the radius of 0.5 stops x at 1, while z keeps its full 2.
  EXPECT_NEAR(cc->transform()->position().x, 1.0f, 0.01f);
  EXPECT_NEAR(cc->transform()->position().z, 2.0f, 0.02f);
}

TEST_F(PhysicsCharacter, TriggersAndItsOwnCollidersDoNotBlock) {
  // The trigger lies across the path from z = 0 to 4.
  Trigger("gate", {0, 0, 2});
  CharacterController* cc = Controller({0, 0, 0});
  cc->gameObject()->AddComponent<BoxCollider>()->SetIsTrigger(false);  // its own solid box
  EXPECT_EQ(cc->Move({0, 0, 4}), CollisionFlags::None);
  EXPECT_NEAR(cc->transform()->position().z, 4, 1e-4);
}

}  // namespace
}  // namespace physics_test
