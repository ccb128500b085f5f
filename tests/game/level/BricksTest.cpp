#include <gtest/gtest.h>

#include "LevelObjectScene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/LogCapture.h"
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
      GameObject* brick = Make("brick" + std::to_string(i), {-1.5f + 1.5f * i, 1, 0}, root->transform());
      brick->AddComponent<BoxCollider>()->SetSize(Vector3(0.5f));
      auto* body = brick->AddComponent<Rigidbody>();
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
  for (const Case& c : {Case{"hero", false}, Case{"MyCollider", false}, Case{"myCollider ", false},
                        Case{"myCollider", true}}) {
    SCOPED_TRACE(c.name);
    HitWith(c.name);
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
  wall->brickss.insert(wall->brickss.begin() + 1, Ref<Rigidbody>());
  HitWith("myCollider");
  EXPECT_EQ(log.Count(LogLevel::Error, "1 missing bricks"), 1u);
  for (const Ref<Rigidbody>& brick : wall->brickss) {
    EXPECT_TRUE(!brick || !brick->isKinematic());
  }
}

}  // namespace
