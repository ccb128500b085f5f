/*
 * Checks a brick wall that stands on kinematic bodies until a trigger with one exact name enters
 * it, then lets its bricks fall and switches them off once they are out of the way. The fixture
 * builds the wall, and HitWith walks a named hitter into it through real physics frames, so the
 * tests go through the trigger path and not a direct call. Breaking cannot be undone within a
 * test, so cases that must leave the wall standing come first. The cleanup tests then move the
 * camera or let a brick drop to reach the two removal limits.
 */
#include <gtest/gtest.h>

#include "LevelObjectScene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/math/Rotation.h"
#include "engine/platform/LogCapture.h"
#include "engine/render/Camera.h"
#include "game/level/Bricks.h"

using namespace engine;

namespace {

// A wall trigger holding three kinematic bricks, and a kinematic hitter that walks into it.
class BricksScene : public LevelObjectScene {
 protected:
  void SetUp() override {
    world.BeginBuild();
    GameObject* root = Make("wall", {0, 1, 0});
    auto* trigger = root->AddComponent<BoxCollider>();
    trigger->SetSize({5, 2, 1});
    trigger->SetIsTrigger(true);
    wall = root->AddComponent<Bricks>();
    for (int i = 0; i < 3; ++i) {
      // The bricks stand at x = -1.5, 0 and 1.5, inside the 5 wide trigger. Make takes world
      // positions even under a parent, so they are at y = 1 and not 2.
      GameObject* brick = Make("brick" + std::to_string(i), {-1.5f + 1.5f * i, 1, 0}, root->transform());
      brick->AddComponent<BoxCollider>()->SetSize(Vector3(0.5f));
      auto* body = brick->AddComponent<Rigidbody>();
      // A kinematic body ignores gravity, which is what holds the wall up until it is broken.
      body->SetIsKinematic(true);
      wall->brickss.emplace_back(body);
    }
    world.EndBuild();
  }

  // Moves a kinematic trigger of that name into the wall, a frame per step.
  void HitWith(const std::string& name) {
    world.BeginBuild();
    GameObject* hitter = Make(name, {0, 1, -4});
    hitter->AddComponent<BoxCollider>()->SetIsTrigger(true);
    hitter->AddComponent<Rigidbody>()->SetIsKinematic(true);
    world.EndBuild();
    // The hitter goes from z = -4 to 0 in steps of one unit and ends in the middle of the wall. A
    // frame after each step lets physics notice the overlap.
    for (int i = 1; i <= 4; ++i) {
      hitter->transform()->SetPosition({0, 1, -4.0f + i});
      Frames(1);
    }
  }

  Bricks* wall = nullptr;
};

TEST_F(BricksScene, OnlyTheHerosMyColliderBreaksTheWallAndTheBricksThenFall) {
  EXPECT_EQ(Bricks::instance.get(), wall);
  struct Case {
    const char* name;
    bool breaks;
  };
  // The name must match in case and length, so a trailing space already fails. The matching name
  // comes last because the wall stays broken after it.
  for (const Case& c : {Case{"hero", false}, Case{"MyCollider", false}, Case{"myCollider ", false},
                        Case{"myCollider", true}}) {
    SCOPED_TRACE(c.name);
    HitWith(c.name);
    // Free fall covers about 1.2 units in this time, which takes a brick from y = 1 to below 0.
    Frames(30);  // 0.5 s: a free brick drops over a unit
    for (const Ref<Rigidbody>& brick : wall->brickss) {
      EXPECT_EQ(brick->isKinematic(), !c.breaks);
      if (c.breaks)
        EXPECT_LT(brick->transform()->position().y, 0.0f);
      else
        EXPECT_FLOAT_EQ(brick->transform()->position().y, 1.0f);
    }
  }
}

TEST_F(BricksScene, AMissingBrickIsLoggedAndTheOthersStillFall) {
  LogCapture log;
  // The empty entry sits between real bricks, so stopping at it would leave the later ones
  // kinematic and fail the loop below.
  wall->brickss.insert(wall->brickss.begin() + 1, Ref<Rigidbody>());
  HitWith("myCollider");
  EXPECT_EQ(log.Count(LogLevel::Error, "1 missing bricks"), 1u);
  for (const Ref<Rigidbody>& brick : wall->brickss) {
    EXPECT_TRUE(!brick || !brick->isKinematic());
  }
}

// Loose bricks on a floor and a main camera looking down the track (+z) from in front of them.
TEST_F(BricksScene, ALooseBrickLeavesOnlyOnceFarBehindTheCamera) {
  world.BeginBuild();
  Make("floor", {0, 0, 0})->AddComponent<BoxCollider>()->SetSize({20, 1, 20});  // top at 0.5
  GameObject* eye = Make("camera", {0, 3, -10});
  eye->tag = "MainCamera";
  eye->AddComponent<Camera>();
  world.EndBuild();
  auto active = [&] {
    int n = 0;
    for (const Ref<Rigidbody>& brick : wall->brickss) n += brick->gameObject()->activeSelf() ? 1 : 0;
    return n;
  };
  eye->transform()->SetPosition({0, 3, 30});
  Frames(2);
  EXPECT_EQ(active(), 3) << "a standing wall stays, however far behind";
  // The camera goes back in front before the wall breaks; otherwise the loose bricks could leave
  // before the cases start.
  eye->transform()->SetPosition({0, 3, -10});
  HitWith("myCollider");
  Frames(60);  // fallen onto the floor

  struct Case {
    const char* what;
    float cameraZ;
    float turn;  // degrees about y
    int active;
  };
  // The bricks lie near z = 0 and the camera looks along +z, so its z is roughly their distance
  // behind it. The limit counts along the view direction, so turning the camera keeps bricks that
  // are just as far away. The removing case must be last.
  const float edge = Bricks::kGoneBehindCamera;
  for (const Case& c : {Case{"just in front of the camera's plane", edge - 0.2f, 0, 3},
                        Case{"far behind a camera looking back at them", edge + 10, 180, 3},
                        Case{"far to the side of a camera turned to them", edge + 0.2f, -90, 3},
                        Case{"just past the limit behind", edge + 0.2f, 0, 0}}) {
    SCOPED_TRACE(c.what);
    eye->transform()->SetPositionAndRotation({0, 3, c.cameraZ}, Rotation::Euler({0, c.turn, 0}));
    Frames(1);
    EXPECT_EQ(active(), c.active);
  }
  eye->transform()->SetPosition({0, 3, -10});
  Frames(1);
  EXPECT_EQ(active(), 0) << "gone for good";
}

// There is no floor here and the camera keeps the bricks ahead of it, so only the height limit can
// remove them.
TEST_F(BricksScene, ALooseBrickFallingFarBelowTheWallLeavesEvenInView) {
  world.BeginBuild();
  GameObject* eye = Make("camera", {0, 3, -10});
  eye->tag = "MainCamera";
  eye->AddComponent<Camera>();
  world.EndBuild();
  HitWith("myCollider");
  GameObject* brick = wall->brickss[0]->gameObject();
  // The wall stands at y = 1; a free fall takes the brick 40 below it after about 2.9 s.
  ASSERT_TRUE(RunUntil([&] { return brick->transform()->position().y < 1 - Bricks::kGoneBelowWall + 2; }, 400));
  EXPECT_TRUE(brick->activeSelf());
  EXPECT_TRUE(RunUntil([&] { return !brick->activeSelf(); }, 30));
  EXPECT_LT(brick->transform()->position().y, 1 - Bricks::kGoneBelowWall);
}

}  // namespace
