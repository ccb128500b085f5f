// The two-leaf gate (Obstacle_D) and its floor button (D_Button).
#include <gtest/gtest.h>

#include "LevelObjectScene.h"
#include "engine/render/Renderer.h"
#include "engine/physics/MeshCollider.h"
#include "engine/platform/LogCapture.h"
#include "game/level/D_Button.h"
#include "game/level/Obstacle_D.h"

using namespace engine;

namespace {

// Builds gates and buttons from bare objects. The collider pointers always belong to the gate made
// last, so a test with two gates can check only the second one's leaves through them.
class GateScene : public LevelObjectScene {
 protected:
  // A gate with two leaves, each with its mesh collider.
  Obstacle_D* MakeGate(bool otherCollider = false) {
    world.BeginBuild();
    GameObject* root = Make("gate");
    auto* gate = root->AddComponent<Obstacle_D>();
    // The mode flag and the leaves are set inside the build, before the gate's first frame reads
    // them.
    gate->otherCollider = otherCollider;
    GameObject* leaf1 = Make("leaf1", {-1, 0, 0}, root->transform());
    GameObject* leaf2 = Make("leaf2", {1, 0, 0}, root->transform());
    leaf1Collider = leaf1->AddComponent<MeshCollider>();
    leaf2Collider = leaf2->AddComponent<MeshCollider>();
    gate->ob1 = leaf1->transform();
    gate->ob2 = leaf2->transform();
    world.EndBuild();
    return gate;
  }

  // A button with a base (child 0) and its cap (child 1) drawn with the shared cap material.
  D_Button* MakeButton(Obstacle_D* gate, bool withCap = true, bool capRenderer = true) {
    world.BeginBuild();
    GameObject* root = Make("button", {0, 0, 5});
    auto* button = root->AddComponent<D_Button>();
    // The gate may be null: the tests for incomplete buttons press one that has no gate.
    button->obstacle_d = gate;
    Make("base", {0, 0, 5}, root->transform());
    if (withCap) {
      GameObject* cap = Make("cap", {0, 0, 5}, root->transform());
      // The cap starts 0.1 above the button's origin, the height from which the sinking is
      // measured.
      cap->transform()->SetLocalPosition({0, 0.1f, 0});
      if (capRenderer) cap->AddComponent<Renderer>()->SetSharedMaterial(capMaterial);
    }
    world.EndBuild();
    return button;
  }

  // Valid only for a button built with a cap; the base is child 0.
  static Transform* Cap(D_Button* b) { return b->transform()->GetChild(1); }

  MeshCollider* leaf1Collider = nullptr;
  MeshCollider* leaf2Collider = nullptr;
  // All buttons of one test share this material, so a colour written straight into it would show
  // on every cap.
  std::shared_ptr<Material> capMaterial = std::make_shared<Material>("Standard", "cap");
};

TEST_F(GateScene, OnItsFirstFrameTheGateTakesItsLeavesCollidersAsTriggers) {
  Obstacle_D* first = MakeGate();
  Obstacle_D* gate = MakeGate();
  EXPECT_EQ(Obstacle_D::instance.get(), gate);
  // The colliders are not looked up until the first frame, so the fields are still empty here.
  EXPECT_EQ(first->oc1.get(), nullptr);
  Frames(1);
  EXPECT_EQ(gate->oc1.get(), leaf1Collider);
  EXPECT_EQ(gate->oc2.get(), leaf2Collider);
  EXPECT_TRUE(leaf1Collider->isTrigger());
  EXPECT_TRUE(leaf2Collider->isTrigger());
  Frames(120);  // a closed gate stands still
  // The quaternion is given with w first, so this is no rotation at all.
  EXPECT_EQ(gate->ob1->rotation(), Quaternion(1, 0, 0, 0));
  EXPECT_EQ(gate->ob2->rotation(), Quaternion(1, 0, 0, 0));
}

TEST_F(GateScene, OpeningSwingsBothLeavesToNinetyInPointSevenSecondsAndSwitchesTheirCollidersOff) {
  Obstacle_D* gate = MakeGate();
  Frames(1);
  gate->D_Rotate();
  EXPECT_FALSE(leaf1Collider->enabled());
  EXPECT_FALSE(leaf2Collider->enabled());
  // 21 frames are 0.35 s, half of the swing. Being at exactly half the angle there shows that the
  // swing is linear.
  Frames(21);
  ExpectAngle(gate->ob1->eulerAngles().z, 45);
  ExpectAngle(gate->ob2->eulerAngles().z, -45);
  Frames(21);
  ExpectAngle(gate->ob1->eulerAngles().z, 90);
  ExpectAngle(gate->ob2->eulerAngles().z, -90);
  EXPECT_FALSE(DOTween::IsTweening(gate->ob1.get()));

  // Pressed again: the same tweens to the same end values; the colliders stay off.
  gate->D_Rotate();
  // 60 frames outlast a whole swing, so an angle added on top of the first 90 would show by now.
  Frames(60);
  ExpectAngle(gate->ob1->eulerAngles().z, 90);
  ExpectAngle(gate->ob2->eulerAngles().z, -90);
  EXPECT_FALSE(leaf1Collider->enabled());
  EXPECT_FALSE(leaf2Collider->enabled());
}

TEST_F(GateScene, TheFreeSwingingLeafSwingsToMinusNinetyAndBackForEver) {
  Obstacle_D* gate = MakeGate(true);
  struct Check {
    int frames;
    float z;
  };
  // The frames add up over the cases. One way takes 120 frames at an even speed, so the leaf is at
  // -45 after 60, at -90 after 120, back at 0 after 240 and at -90 again after 360.
  for (const Check& c : {Check{60, -45}, Check{60, -90}, Check{60, -45}, Check{60, 0}, Check{120, -90}}) {
    Frames(c.frames);
    SCOPED_TRACE(c.z);
    ExpectAngle(gate->ob1->eulerAngles().z, c.z);
  }
  // The second leaf and both colliders are left as the scene made them.
  EXPECT_EQ(gate->ob2->rotation(), Quaternion(1, 0, 0, 0));
  EXPECT_EQ(gate->oc1.get(), nullptr);
  EXPECT_FALSE(leaf1Collider->isTrigger());
  EXPECT_FALSE(leaf2Collider->isTrigger());
}

TEST_F(GateScene, AGateWithAMissingLeafOpensWhatItHasAndLogsTheRest) {
  LogCapture log;
  Obstacle_D* gate = MakeGate();
  // The leaf is taken away before the first frame, so both the collider lookup and the later
  // opening meet the gap and log one error each.
  gate->ob2 = nullptr;
  Frames(1);
  EXPECT_EQ(log.Count(LogLevel::Error, "Obstacle_D"), 1u);
  EXPECT_TRUE(leaf1Collider->isTrigger());
  EXPECT_FALSE(leaf2Collider->isTrigger());
  gate->D_Rotate();
  Frames(42);
  ExpectAngle(gate->ob1->eulerAngles().z, 90);
  EXPECT_FALSE(leaf1Collider->enabled());
  EXPECT_EQ(log.Count(LogLevel::Error, "Obstacle_D"), 2u);

  // The free-swinging mode needs only ob1 and reports its absence with a message of its own.
  MakeGate(true)->ob1 = nullptr;
  Frames(1);
  EXPECT_EQ(log.Count(LogLevel::Error, "no ob1 to swing"), 1u);
}

TEST_F(GateScene, PressingSinksTheCapLinearlyAndTurnsOnlyThisCapRed) {
  // A colour other than red lets the test tell the pressed cap from the untouched one.
  capMaterial->SetColorMain(Color(0, 0.5f, 1));
  Obstacle_D* gate = MakeGate();
  D_Button* pressed = MakeButton(gate);
  D_Button* other = MakeButton(gate);
  Frames(1);
  pressed->MoveDown();
  // The cap travels 0.25 in 0.25 s, from 0.1 down to -0.15, so after 0.1 s it has sunk 0.1 and is
  // at 0.
  Frames(6);  // 0.1 s of 0.25
  EXPECT_NEAR(Cap(pressed)->localPosition().y, 0.0f, 1e-5f);
  Frames(9);
  EXPECT_FLOAT_EQ(Cap(pressed)->localPosition().y, -0.15f);
  EXPECT_EQ(Cap(pressed)->GetComponent<Renderer>()->sharedMaterial()->color(), Color(1, 0, 0, 1));

  EXPECT_FLOAT_EQ(Cap(other)->localPosition().y, 0.1f);
  EXPECT_EQ(Cap(other)->GetComponent<Renderer>()->sharedMaterial()->color(), Color(0, 0.5f, 1));
  // The shared material keeps its colour, so the pressed cap must have got a material of its own.
  EXPECT_EQ(capMaterial->color(), Color(0, 0.5f, 1));
  EXPECT_EQ(pressed->transform()->GetChild(0)->localPosition(), Vector3(0, 0, 0));
  // Opening the gate is the hero's second call, not the button's.
  EXPECT_TRUE(leaf1Collider->enabled());
}

TEST_F(GateScene, AButtonWithoutItsCapOrTheCapsRendererLogsInsteadOfCrashing) {
  LogCapture log;
  D_Button* capless = MakeButton(nullptr, false);
  Frames(1);
  capless->MoveDown();
  Frames(15);
  EXPECT_EQ(log.Count(LogLevel::Error, "no cap"), 1u);
  // With the cap absent the base is the only child, and it must not be moved in the cap's place.
  EXPECT_EQ(capless->transform()->GetChild(0)->localPosition(), Vector3(0, 0, 0));

  D_Button* bare = MakeButton(nullptr, true, false);
  bare->MoveDown();
  Frames(15);
  EXPECT_EQ(log.Count(LogLevel::Error, "without a renderer"), 1u);
  // Only the colouring needs a renderer; the cap still sinks all the way without one.
  EXPECT_FLOAT_EQ(Cap(bare)->localPosition().y, -0.15f);
}

}  // namespace
