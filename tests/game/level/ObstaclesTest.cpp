/*
 * Steps obstacles through real frames and checks which settings make the part slide or turn, where
 * it stands at given times, and which collider becomes a trigger. Each obstacle is put together
 * between BeginBuild and EndBuild, then frames are run and the part's transform or the captured
 * log is read. MakeObstacle keeps the newest part's collider in the fixture, so after a second
 * call the first one is no longer reachable there.
 */
#include <gtest/gtest.h>

#include "LevelObjectScene.h"
#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/LogCapture.h"
#include "game/level/Obstacles.h"

using namespace engine;

namespace {

// An obstacle whose moving part is its child "part", carrying the collider.
class ObstaclesScene : public LevelObjectScene {
 protected:
  // Make sets a world position after parenting, so giving root and part the same `at` puts the
  // part right on its root, not twice as far out.
  Obstacles* MakeObstacle(const std::string& dir, bool rotateNow, const Vector3& at = {0, 0, 0}) {
    world.BeginBuild();
    GameObject* root = Make("obstacle", at);
    GameObject* part = Make("part", at, root->transform());
    collider = part->AddComponent<BoxCollider>();
    auto* o = root->AddComponent<Obstacles>();
    o->dir = dir;
    o->rotateNow = rotateNow;
    o->obj = part->transform();
    world.EndBuild();
    return o;
  }

  BoxCollider* collider = nullptr;
};

TEST_F(ObstaclesScene, OnlyXSlidingAndYTurningMoveButEveryObstacleBecomesATrigger) {
  struct Case {
    const char* dir;
    bool rotateNow;
    bool moves;
  };
  for (const Case& c : {Case{"x", false, true}, Case{"y", true, true}, Case{"y", false, false},
                        Case{"x", true, false}, Case{"z", false, false}, Case{"", true, false}}) {
    SCOPED_TRACE(std::string("dir '") + c.dir + "' rotateNow " + (c.rotateNow ? "true" : "false"));
    Obstacles* o = MakeObstacle(c.dir, c.rotateNow, {1, 2, 3});
    EXPECT_FALSE(collider->isTrigger());
    // 0.75 s is before the slide's far end at 2 s, and a turn is then between 7 and 14 degrees, so
    // a moving part can't be caught back at its start.
    Frames(45);
    EXPECT_TRUE(collider->isTrigger());
    EXPECT_EQ(DOTween::IsTweening(o->obj.get()), c.moves);
    const bool stayed = o->obj->position() == Vector3(1, 2, 3) && o->obj->rotation() == Rotation::Identity();
    EXPECT_EQ(stayed, !c.moves);
  }
}

TEST_F(ObstaclesScene, ASlideReachesWorldXEightAndAHalfAtTwoSecondsAndItsStartAtFour) {
  // The starts lie on both sides of the target: from 20 the part slides backwards and is at 14.25
  // after one second, and from 8.5 the slide has no length at all.
  for (float startX : {-6.0f, 0.0f, 3.0f, 8.5f, 20.0f}) {
    SCOPED_TRACE(startX);
    Obstacles* o = MakeObstacle("x", false, {startX, 1, -4});
    Transform* part = o->obj.get();
    Frames(60);
    EXPECT_NEAR(part->position().x, startX + (8.5f - startX) * 0.5f, 1e-4f);
    Frames(60);
    EXPECT_NEAR(part->position().x, 8.5f, 1e-4f);
    Frames(60);
    EXPECT_NEAR(part->position().x, startX + (8.5f - startX) * 0.5f, 1e-4f);
    Frames(60);
    EXPECT_NEAR(part->position().x, startX, 1e-4f);
    Frames(120);  // endless: out again
    EXPECT_NEAR(part->position().x, 8.5f, 1e-4f);
    EXPECT_FLOAT_EQ(part->position().y, 1);
    EXPECT_FLOAT_EQ(part->position().z, -4);
  }
}

TEST_F(ObstaclesScene, ASlideTargetsWorldXEvenUnderAShiftedParent) {
  Obstacles* o = MakeObstacle("x", false);
  GameObject* holder = Make("holder", {5, 0, 0}, o->transform());
  holder->transform()->SetLocalScale(Vector3(2));
  // Moved after the build but before the first frame. The slide later returns to x 3, so its start
  // must be read no earlier than that frame.
  o->obj->SetParent(holder->transform(), false);
  o->obj->SetLocalPosition({-1, 0, 0});  // world x 3
  Frames(120);
  EXPECT_NEAR(o->obj->position().x, 8.5f, 1e-4f);
  // The holder stands at x 5 with scale 2, so world 8.5 is (8.5 - 5) / 2 = 1.75 in its space.
  EXPECT_NEAR(o->obj->localPosition().x, 1.75f, 1e-4f);
  Frames(120);
  EXPECT_NEAR(o->obj->position().x, 3.0f, 1e-4f);
}

TEST_F(ObstaclesScene, ATurnAddsSevenDegreesOfYawEveryHalfSecond) {
  Obstacles* o = MakeObstacle("y", true);
  Transform* part = o->obj.get();
  struct Check {
    int frames;  // since the previous check
    float yaw;
  };
  // The frames add up to 1800, which is 30 s or 60 half seconds of 7 degrees: 420, which
  // ExpectAngle treats as equal to 60.
  for (const Check& c : {Check{15, 3.5f}, Check{15, 7}, Check{30, 14}, Check{240, 70}, Check{1500, 420}}) {
    Frames(c.frames);
    SCOPED_TRACE(c.yaw);
    ExpectAngle(part->eulerAngles().y, c.yaw, 2e-3f);
    ExpectAngle(part->eulerAngles().x, 0);
    ExpectAngle(part->eulerAngles().z, 0);
  }
  EXPECT_EQ(part->position(), Vector3(0, 0, 0));
}

TEST_F(ObstaclesScene, OnlyTheFirstColliderOfTheObstacleAndItsChildrenBecomesATrigger) {
  world.BeginBuild();
  GameObject* root = Make("obstacle");
  auto* first = Make("first", {}, root->transform())->AddComponent<BoxCollider>();
  auto* second = Make("second", {}, root->transform())->AddComponent<BoxCollider>();
  root->AddComponent<Obstacles>()->dir = "y";
  world.EndBuild();
  Frames(1);
  EXPECT_TRUE(first->isTrigger());
  EXPECT_FALSE(second->isTrigger());

  // A collider on the obstacle itself comes before those of its children.
  world.BeginBuild();
  GameObject* own = Make("obstacle2");
  auto* ownCollider = own->AddComponent<BoxCollider>();
  auto* childCollider = Make("child", {}, own->transform())->AddComponent<BoxCollider>();
  own->AddComponent<Obstacles>()->dir = "z";
  world.EndBuild();
  Frames(1);
  EXPECT_TRUE(ownCollider->isTrigger());
  EXPECT_FALSE(childCollider->isTrigger());
}

TEST_F(ObstaclesScene, AMissingPartOrColliderIsLoggedInsteadOfCrashing) {
  LogCapture log;
  Obstacles* noPart = MakeObstacle("x", false);
  noPart->obj = nullptr;
  Frames(30);
  EXPECT_TRUE(collider->isTrigger());
  EXPECT_EQ(log.Count(LogLevel::Error, "no obj to move"), 1u);

  // A still obstacle never needs its part.
  MakeObstacle("y", false)->obj = nullptr;
  // The first obstacle is still in the world, so the unchanged count also shows that its error
  // isn't repeated in later frames.
  Frames(30);
  EXPECT_EQ(log.Count(LogLevel::Error, "no obj to move"), 1u);

  // The object is its own moving part and has no collider; the error must not stop the slide,
  // which still gets from 2 to 8.5 in two seconds.
  world.BeginBuild();
  GameObject* bare = Make("bare", {2, 0, 0});
  auto* sliding = bare->AddComponent<Obstacles>();
  sliding->dir = "x";
  sliding->obj = bare->transform();
  world.EndBuild();
  Frames(120);
  EXPECT_EQ(log.Count(LogLevel::Error, "no collider"), 1u);
  EXPECT_NEAR(bare->transform()->position().x, 8.5f, 1e-4f);
}

}  // namespace
