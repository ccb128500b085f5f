/*
 * Checks that LockCameraX holds a virtual camera's x at m_XPosition while y and z keep following
 * the hero. The LockedCamera tests run whole frames and read the result from the main camera,
 * which CameraBrain drives, while LockStages calls the stage callback directly on a hand-made
 * state. The pin belongs to the Body stage, so the aim is worked out from the pinned place.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/core/Objects.h"
#include "engine/vcam/CameraBrain.h"
#include "engine/vcam/VirtualCamera.h"
#include "game/player/LockCameraX.h"
#include "tests/support/ExpectNear.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

// A virtual camera 3 above and 10 behind the hero, looking at it, with its x pinned.
class LockedCamera : public WorldFixture {
 protected:
  // The hero stands at x 5 and the lock's default is 1, so a free camera and a pinned one end at
  // different places.
  void SetUp() override {
    world.BeginBuild();
    auto* cameraObject = GameObject::Create("Main Camera");
    camera = cameraObject->AddComponent<Camera>();
    cameraObject->AddComponent<CameraBrain>();
    hero = GameObject::Create("hero")->transform();
    hero->SetPosition({5, 0, 0});
    auto* vcamObject = GameObject::Create("CM vcam");
    vcam = vcamObject->AddComponent<VirtualCamera>();
    vcam->follow = hero;
    vcam->lookAt = hero;
    vcam->followOffset = {0, 3, -10};
    lock = vcamObject->AddComponent<LockCameraX>();
    world.EndBuild();
  }
  // Reads the main camera and not the virtual one, so a change shows only after a frame has run.
  Vector3 Position() const { return camera->transform()->position(); }
  Vector3 Forward() const { return camera->transform()->forward(); }

  Camera* camera = nullptr;
  Transform* hero = nullptr;
  VirtualCamera* vcam = nullptr;
  LockCameraX* lock = nullptr;
};

TEST_F(LockedCamera, PinsXAndStillLooksAtTheHeroFromThePinnedPlace) {
  EXPECT_FLOAT_EQ(lock->m_XPosition, 1.0f);
  Frames(1);
  ExpectNear(Position(), {1, 3, -10});
  // From x 1 the hero at x 5 is off to the right, so the look turns right.
  ExpectNear(Forward(), glm::normalize(Vector3(4, -3, 10)), 1e-3f);

  // Both changes must show after one frame: z is 20 - 10 = 10, and the look turns right by 5 -
  // (-2) = 7.
  lock->m_XPosition = -2;
  hero->SetPosition({5, 0, 20});  // it keeps following along the track
  Frames(1);
  ExpectNear(Position(), {-2, 3, 10});
  ExpectNear(Forward(), glm::normalize(Vector3(7, -3, 10)), 1e-3f);
}

TEST_F(LockedCamera, DisablingFreesXOnTheNextFrameAndEnablingPinsItAgain) {
  Frames(1);
  lock->SetEnabled(false);
  Frames(1);
  // Without the pin x is the hero's 5 plus an offset of 0, so the look has no sideways part.
  ExpectNear(Position(), {5, 3, -10});
  ExpectNear(Forward(), glm::normalize(Vector3(0, -3, 10)), 1e-3f);
  lock->SetEnabled(true);
  Frames(1);
  ExpectNear(Position(), {1, 3, -10});
}

struct StageCase {
  const char* name;
  CameraStage stage;
  float expectedX;  // the state comes in at (7, 3, -10)
};

class LockStages : public LockedCamera, public ::testing::WithParamInterface<StageCase> {};

TEST_P(LockStages, OnlyTheBodyStageIsTouchedAndOnlyX) {
  // The orientation and field of view hold unusual values, so a callback that overwrote either
  // would be noticed.
  CameraState state;
  state.rawPosition = {7, 3, -10};
  state.rawOrientation = Quaternion(0.9f, 0.1f, 0.3f, 0.2f);
  state.fov = 47;
  CameraState before = state;
  lock->PostPipelineStageCallback(*vcam, GetParam().stage, state, 1.0f / 60.0f);
  // A tolerance of 0 demands that y and z come through exactly as they went in.
  ExpectNear(state.rawPosition, {GetParam().expectedX, 3, -10}, 0);
  EXPECT_EQ(state.rawOrientation, before.rawOrientation);
  EXPECT_EQ(state.fov, before.fov);
}

// Body expects the lock's default of 1, and the other stages must leave the incoming 7 alone.
INSTANTIATE_TEST_SUITE_P(Stages, LockStages,
                         ::testing::Values(StageCase{"Body", CameraStage::Body, 1},
                                           StageCase{"Aim", CameraStage::Aim, 7},
                                           StageCase{"Noise", CameraStage::Noise, 7},
                                           StageCase{"Finalize", CameraStage::Finalize, 7}),
                         [](const ::testing::TestParamInfo<StageCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
