/*
 * Runs a small world frame by frame to check which virtual camera a CameraBrain hands the real
 * camera to, and how the view travels when that choice changes. Tests change priorities and what
 * is enabled, run some frames, then read position, lens and rotation back from the real camera. A
 * and B differ in all three, so the same share of a blend shows up in each. BrainBlend repeats its
 * tests for both curves, and its expected numbers take a frame as 1/60 s.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/core/Objects.h"
#include "engine/math/Rotation.h"
#include "engine/vcam/CameraBrain.h"
#include "engine/vcam/VirtualCamera.h"
#include "tests/support/ExpectNear.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

// Stands in for a follow script that moves the camera in its own LateUpdate.
struct ScriptedMover : Behaviour {
  // Away from both virtual cameras' places, so the camera's position tells whether the script or
  // the brain had the last word.
  Vector3 place{0, 5, -5};
  void LateUpdate() override { transform()->SetPosition(place); }
};

// A camera moved by a script, with a brain, and two virtual cameras that stand still at their own
// places: A at x 0 (lens 40, facing +z), B at x 10 (lens 80, facing +x).
class Brain : public WorldFixture {
 protected:
  // Both virtual cameras start disabled, so each test decides which one goes live and in what
  // order. That order matters, because activation breaks ties.
  void SetUp() override {
    world.BeginBuild();
    auto* cameraObject = GameObject::Create("camera");
    camera = cameraObject->AddComponent<Camera>();
    camera->fieldOfView = 55;
    mover = cameraObject->AddComponent<ScriptedMover>();
    brain = cameraObject->AddComponent<CameraBrain>();
    a = MakeVcam("A", {0, 0, 0}, Rotation::Identity(), 40);
    b = MakeVcam("B", {10, 0, 0}, Rotation::Euler(0, 90, 0), 80);
    a->SetEnabled(false);
    b->SetEnabled(false);
    world.EndBuild();
  }
  VirtualCamera* MakeVcam(const char* name, Vector3 at, Quaternion facing, float fov) {
    auto* v = GameObject::Create(name)->AddComponent<VirtualCamera>();
    v->transform()->SetPositionAndRotation(at, facing);
    v->fieldOfView = fov;
    return v;
  }
  Vector3 Position() const { return camera->transform()->position(); }

  Camera* camera = nullptr;
  ScriptedMover* mover = nullptr;
  CameraBrain* brain = nullptr;
  VirtualCamera* a = nullptr;
  VirtualCamera* b = nullptr;
};

TEST_F(Brain, WithNoLiveVirtualCameraTheCameraIsLeftToItsScript) {
  Frames(3);
  ExpectNear(Position(), mover->place);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 55.0f);
  EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr);

  b->SetEnabled(true);
  Frames(1);
  ExpectNear(Position(), {10, 0, 0});  // the brain runs after the script and wins
  b->SetEnabled(false);
  mover->place = {3, 3, 3};
  Frames(1);
  ExpectNear(Position(), {3, 3, 3});
  EXPECT_FLOAT_EQ(camera->fieldOfView, 80.0f);  // the lens stays as the last virtual camera left it
  EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr);
}

TEST_F(Brain, FollowsTheHighestPriorityLiveCamera) {
  a->priority = 10;
  b->priority = 5;
  a->SetEnabled(true);
  b->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), a);
  ExpectNear(Position(), {0, 0, 0});
  EXPECT_FLOAT_EQ(camera->fieldOfView, 40.0f);

  b->priority = 20;
  Frames(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), b);
  ExpectNear(Position(), {10, 0, 0});
  EXPECT_LT(Rotation::Angle(camera->transform()->rotation(), Rotation::Euler(0, 90, 0)), 0.01f);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 80.0f);

  b->gameObject()->SetActive(false);  // not live any more, whatever its priority
  Frames(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), a);
  ExpectNear(Position(), {0, 0, 0});
}

// Neither priority is set here, so the two are equal and only activation order decides. Switching
// B off and on again, with no frame between, is enough to make it the newest.
TEST_F(Brain, ATieGoesToTheMostRecentlyActivated) {
  b->SetEnabled(true);
  a->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), a);
  b->SetEnabled(false);
  b->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), b);
}

struct BlendCase {
  const char* name;
  CameraBrain::BlendCurve curve;
  float atQuarter;  // share of the way covered a quarter into the blend
};

class BrainBlend : public Brain, public ::testing::WithParamInterface<BlendCase> {
 protected:
  // B gets priority 5 after both are enabled, and A is still expected to win, so A's unset
  // priority has to rank above 5. The tests then start from a settled view at A with no blend
  // running.
  void SetUp() override {
    Brain::SetUp();
    brain->defaultBlend = 1.0f;
    brain->blendCurve = GetParam().curve;
    a->SetEnabled(true);
    b->SetEnabled(true);
    b->priority = 5;
    Frames(2);
    ExpectNear(Position(), {0, 0, 0});  // the first camera cuts in
    ASSERT_FALSE(brain->IsBlending());
  }
  float AngleFromA() const { return Rotation::Angle(camera->transform()->rotation(), Rotation::Identity()); }
};

// Fifteen frames are a quarter of the 1 s blend. With EaseInOut the share is 0.15625, which gives
// x 1.5625 and lens 46.25; Linear gives 2.5 and 50.
TEST_P(BrainBlend, IsHalfWayAtHalfTheBlendTimeAndLandsOnTheNewCamera) {
  b->priority = 20;
  Frames(15);
  EXPECT_EQ(brain->ActiveVirtualCamera(), b);
  EXPECT_TRUE(brain->IsBlending());
  float s = GetParam().atQuarter;
  EXPECT_NEAR(Position().x, 10 * s, 1e-3f);
  EXPECT_NEAR(camera->fieldOfView, 40 + 40 * s, 1e-3f);

  // Both curves pass through one half at the midpoint, so these expectations need no parameter: x
  // 5, lens 60 and 45 of the 90 degrees.
  Frames(15);
  ExpectNear(Position(), {5, 0, 0}, 1e-3f);
  EXPECT_NEAR(camera->fieldOfView, 60.0f, 1e-3f);
  EXPECT_NEAR(AngleFromA(), 45.0f, 0.05f);

  Frames(30);
  EXPECT_FALSE(brain->IsBlending());
  ExpectNear(Position(), {10, 0, 0});
  EXPECT_FLOAT_EQ(camera->fieldOfView, 80.0f);
  EXPECT_NEAR(AngleFromA(), 90.0f, 0.05f);
}

// The switch comes at x 5. One frame of a new 1 s blend covers at most 5 / 60, about 0.08, so x
// must drop by less than 0.3, while a blend restarted from B or A would be about 5 off.
TEST_P(BrainBlend, ASwitchBackMidBlendStartsFromWhereTheCameraIs) {
  b->priority = 20;
  Frames(30);
  float x = Position().x;
  b->priority = 0;
  Frames(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), a);
  EXPECT_NEAR(Position().x, x, 0.3f);  // no jump back to A
  EXPECT_LT(Position().x, x);
  Frames(60);
  ExpectNear(Position(), {0, 0, 0});
}

// B ranks second while A is alive, so it takes over once A is gone. Two frames of blending reach
// at most about x 0.33, well under the limit of 1, whereas a cut would land on 10 at once.
TEST_P(BrainBlend, ADestroyedCameraIsBlendedAwayFromWithoutAJump) {
  a->priority = 30;
  b->priority = 20;
  Frames(1);
  Destroy(a->gameObject());
  Frames(2);
  EXPECT_EQ(brain->ActiveVirtualCamera(), b);
  EXPECT_LT(Position().x, 1.0f);
  Frames(60);
  ExpectNear(Position(), {10, 0, 0});
}

// Smoothstep covers 0.25^2 * (3 - 2 * 0.25) = 0.15625 a quarter of the way in.
INSTANTIATE_TEST_SUITE_P(
    Curves, BrainBlend,
    ::testing::Values(BlendCase{"Linear", CameraBrain::BlendCurve::Linear, 0.25f},
                      BlendCase{"EaseInOut", CameraBrain::BlendCurve::EaseInOut, 0.15625f}),
    [](const ::testing::TestParamInfo<BlendCase>& info) { return std::string(info.param.name); });

}  // namespace
