/*
 * Checks how a virtual camera works out the pose that a brain passes to the real camera. The body
 * stage places it from the follow target, the offset and the damping, and the aim stage then turns
 * it toward the look-at target from that place. Without a target, a stage falls back on the
 * virtual camera's own Transform. Tests set up the targets, run frames and read only the real
 * camera, so the brain must run before a result shows.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/core/Objects.h"
#include "engine/math/Rotation.h"
#include "engine/vcam/CameraBrain.h"
#include "engine/vcam/VirtualCamera.h"
#include "tests/support/ExpectNear.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

// A brain-driven camera, one virtual camera and a target for it to follow and look at.
class VirtualCameraStages : public WorldFixture {
 protected:
  // The target exists but is not wired to the virtual camera, so each test turns on just the
  // stages it needs.
  void SetUp() override {
    world.BeginBuild();
    auto* cameraObject = GameObject::Create("camera");
    camera = cameraObject->AddComponent<Camera>();
    cameraObject->AddComponent<CameraBrain>();
    target = GameObject::Create("target")->transform();
    vcam = GameObject::Create("vcam")->AddComponent<VirtualCamera>();
    world.EndBuild();
  }
  Vector3 CameraPosition() const { return camera->transform()->position(); }

  Camera* camera = nullptr;
  Transform* target = nullptr;
  VirtualCamera* vcam = nullptr;
};

struct BindingCase {
  const char* name;
  VirtualCamera::BindingMode mode;
  Vector3 expected;       // follow at (3, 1, 4), turned 90 degrees about y, scale 2
  Vector3 expectedMoved;  // after follow moves 10 along x
};

class BodyBinding : public VirtualCameraStages, public ::testing::WithParamInterface<BindingCase> {};

// World adds the offset as it stands: (3, 1, 4) + (0, 2, -5) = (3, 3, -1). Local turns it with the
// target first, giving (-5, 2, 0) and so (-2, 3, 4). Were scale applied too, Local would land on
// (-7, 5, 4).
TEST_P(BodyBinding, PlacesTheCameraAtFollowPlusTheOffset) {
  const BindingCase& c = GetParam();
  target->SetPosition({3, 1, 4});
  target->SetRotation(Rotation::Euler(0, 90, 0));
  target->SetLocalScale({2, 2, 2});  // the offset is not scaled with the target
  vcam->follow = target;
  vcam->followOffset = {0, 2, -5};
  vcam->bindingMode = c.mode;
  Frames(1);
  ExpectNear(CameraPosition(), c.expected);
  target->SetPosition({13, 1, 4});
  Frames(1);
  ExpectNear(CameraPosition(), c.expectedMoved);
}

// The case name becomes part of the test's name, where gtest accepts only letters, digits and
// underscores, without spaces.
INSTANTIATE_TEST_SUITE_P(
    Modes, BodyBinding,
    ::testing::Values(BindingCase{"World", VirtualCamera::BindingMode::World, {3, 3, -1}, {13, 3, -1}},
                      // A quarter turn about y takes the offset's -z (behind) to -x.
                      BindingCase{"Local", VirtualCamera::BindingMode::Local, {-2, 3, 4}, {8, 3, 4}}),
    [](const ::testing::TestParamInfo<BindingCase>& info) { return std::string(info.param.name); });

TEST_F(VirtualCameraStages, WithoutFollowTheCameraTakesTheVirtualCamerasOwnPlaceAndLens) {
  vcam->transform()->SetPosition({7, 8, 9});
  vcam->transform()->SetRotation(Rotation::Euler(10, 30, 0));
  vcam->fieldOfView = 35;
  Frames(1);
  ExpectNear(CameraPosition(), {7, 8, 9});
  EXPECT_LT(Rotation::Angle(camera->transform()->rotation(), Rotation::Euler(10, 30, 0)), 0.01f);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 35.0f);
}

// Damping is the time in which 99% of a gap closes: what remains after t seconds is exp(-ln(100) *
// t / damping). For a gap of 10 and damping 0.5, one frame covers about 1.42.
TEST_F(VirtualCameraStages, DampingClosesAJumpExponentiallyAndSettles) {
  vcam->follow = target;
  vcam->followOffset = {0, 0, -10};
  vcam->damping = 0.5f;
  Frames(1);
  ExpectNear(CameraPosition(), {0, 0, -10});  // the first frame of a live camera snaps

  target->SetPosition({10, 0, 0});
  Frames(1);
  const float ln100 = std::log(100.0f);
  float oneFrame = 10.0f * (1.0f - std::exp(-ln100 * (1.0f / 60.0f) / 0.5f));
  EXPECT_NEAR(CameraPosition().x, oneFrame, 1e-4f);
  EXPECT_NEAR(CameraPosition().z, -10.0f, 1e-5f);

  Frames(29);  // 0.5 s after the jump: 99% of the way
  EXPECT_NEAR(CameraPosition().x, 9.9f, 2e-3f);
  // By now 3 s have passed, six damping times, so the gap left is far below the tolerance.
  Frames(150);
  ExpectNear(CameraPosition(), {10, 0, -10}, 1e-3f);
}

// The frame run while disabled is what makes the camera count as newly live. Damping from the old
// place would reach only about x 3.7 in one frame instead of 50. The z of -10 comes from the
// follow offset left at its default.
TEST_F(VirtualCameraStages, ACameraThatSatOutAFrameSnapsInsteadOfDampingFromItsOldPlace) {
  vcam->follow = target;
  vcam->damping = 1.0f;
  Frames(2);
  vcam->SetEnabled(false);
  Frames(1);
  target->SetPosition({50, 0, 0});
  vcam->SetEnabled(true);
  Frames(1);
  ExpectNear(CameraPosition(), {50, 0, -10});
}

struct AimCase {
  const char* name;
  Vector3 targetPosition;
};

class AimStage : public VirtualCameraStages, public ::testing::WithParamInterface<AimCase> {};

// The targets straight above and below make forward parallel to the y axis, where a look rotation
// built from an up vector has no unique roll. Only the direction is compared, so any roll passes.
TEST_P(AimStage, ForwardPointsAtTheLookAtTarget) {
  vcam->transform()->SetPosition({1, 2, 3});
  vcam->lookAt = target;
  target->SetPosition(GetParam().targetPosition);
  Frames(1);
  Vector3 toTarget = glm::normalize(GetParam().targetPosition - CameraPosition());
  ExpectNear(camera->transform()->forward(), toTarget, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Targets, AimStage,
                         ::testing::Values(AimCase{"Ahead", {4, 1, 20}}, AimCase{"Behind", {-3, 5, -8}},
                                           AimCase{"StraightAbove", {1, 12, 3}},
                                           AimCase{"StraightBelow", {1, -6, 3}}),
                         [](const ::testing::TestParamInfo<AimCase>& info) {
                           return std::string(info.param.name);
                         });

// The target lies straight ahead of the virtual camera's own place at the origin, so aiming from
// there would give +z. Aiming from the body's result gives (-0.6, -0.8, 0).
TEST_F(VirtualCameraStages, AimLooksFromWhereTheBodyPutTheCamera) {
  target->SetPosition({0, 0, 10});
  vcam->follow = target;
  vcam->lookAt = target;
  vcam->followOffset = {6, 8, 0};
  Frames(1);
  ExpectNear(CameraPosition(), {6, 8, 10});
  ExpectNear(camera->transform()->forward(), glm::normalize(Vector3(-6, -8, 0)), 1e-3f);
}

TEST_F(VirtualCameraStages, WithoutLookAtTheOrientationIsTheVirtualCamerasOwn) {
  vcam->follow = target;
  vcam->transform()->SetRotation(Rotation::Euler(20, -45, 0));
  target->SetPosition({0, 0, 30});
  Frames(1);
  EXPECT_LT(Rotation::Angle(camera->transform()->rotation(), Rotation::Euler(20, -45, 0)), 0.01f);
}

// The fallback to (2, 2, 2) also shows that following never wrote its result into the virtual
// camera's own Transform; otherwise (0, 0, 30) would remain.
TEST_F(VirtualCameraStages, ADestroyedTargetLeavesTheStagesWithTheVirtualCamerasOwnPose) {
  auto* followed = GameObject::Create("followed");
  followed->transform()->SetPosition({0, 0, 40});
  vcam->follow = followed->transform();
  vcam->lookAt = followed->transform();
  vcam->transform()->SetPosition({2, 2, 2});
  Frames(1);
  ExpectNear(CameraPosition(), {0, 0, 30});
  Destroy(followed);
  Frames(2);
  ExpectNear(CameraPosition(), {2, 2, 2});
  EXPECT_LT(Rotation::Angle(camera->transform()->rotation(), Rotation::Identity()), 0.01f);
}

}  // namespace
