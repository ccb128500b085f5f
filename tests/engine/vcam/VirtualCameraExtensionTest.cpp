#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/core/Objects.h"
#include "engine/vcam/CameraBrain.h"
#include "engine/vcam/VirtualCamera.h"
#include "engine/vcam/VirtualCameraExtension.h"
#include "tests/support/ExpectNear.h"

using namespace engine;

namespace {

struct Call {
  std::string who;
  CameraStage stage;
  Vector3 position;
  Vector3 forward;
};

// Writes down every callback with the state as it stood at that moment.
struct Recorder : VirtualCameraExtension {
  std::string who;
  std::vector<Call>* journal = nullptr;
  void PostPipelineStageCallback(VirtualCamera& /*vcam*/, CameraStage stage, CameraState& state,
                                 float /*deltaTime*/) override {
    journal->push_back({who, stage, state.rawPosition, state.rawOrientation * Vector3(0, 0, 1)});
  }
};

// The camera follows a target at (0, 0, 10) from 10 units to its left, looking at it; the virtual
// camera's own rotation faces +z, so the body and aim stages give visibly different orientations.
class ExtensionHooks : public ::testing::Test {
 protected:
  void SetUp() override {
    world.BeginBuild();
    auto* cameraObject = GameObject::Create("camera");
    cameraObject->AddComponent<Camera>();
    brain = cameraObject->AddComponent<CameraBrain>();
    target = GameObject::Create("target")->transform();
    target->SetPosition({0, 0, 10});
    vcamObject = GameObject::Create("vcam");
    vcam = vcamObject->AddComponent<VirtualCamera>();
    vcam->follow = target;
    vcam->lookAt = target;
    vcam->followOffset = {-10, 0, 0};
    a = AddRecorder("A");
    b = AddRecorder("B");
    world.EndBuild();
  }
  Recorder* AddRecorder(const std::string& who) {
    auto* r = vcamObject->AddComponent<Recorder>();
    r->who = who;
    r->journal = &journal;
    return r;
  }
  std::vector<std::string> OneFrame() {
    journal.clear();
    world.Frame(1.0 / 60.0);
    std::vector<std::string> order;
    for (auto& c : journal) order.push_back(c.who + std::to_string(static_cast<int>(c.stage)));
    return order;
  }

  World world;
  CameraBrain* brain = nullptr;
  Transform* target = nullptr;
  GameObject* vcamObject = nullptr;
  VirtualCamera* vcam = nullptr;
  Recorder* a = nullptr;
  Recorder* b = nullptr;
  std::vector<Call> journal;
};

// Stage numbers: 0 Body, 1 Aim, 2 Noise, 3 Finalize.
TEST_F(ExtensionHooks, RunAfterEachStageInRegistrationOrderWithTheStateSoFar) {
  EXPECT_EQ(OneFrame(), (std::vector<std::string>{"A0", "B0", "A1", "B1", "A2", "B2", "A3", "B3"}));
  const Call& afterBody = journal[0];
  ExpectNear(afterBody.position, {-10, 0, 10});
  ExpectNear(afterBody.forward, {0, 0, 1});  // not aimed yet
  const Call& afterAim = journal[2];
  ExpectNear(afterAim.forward, {1, 0, 0}, 1e-3f);
  // What the last stage holds is what reaches the camera.
  ExpectNear(brain->transform()->position(), journal.back().position);
}

TEST_F(ExtensionHooks, ADisabledExtensionIsSkippedAndRejoinsAtTheEndWhenEnabled) {
  a->SetEnabled(false);
  EXPECT_EQ(OneFrame(), (std::vector<std::string>{"B0", "B1", "B2", "B3"}));
  a->SetEnabled(true);
  EXPECT_EQ(OneFrame(), (std::vector<std::string>{"B0", "A0", "B1", "A1", "B2", "A2", "B3", "A3"}));
}

TEST_F(ExtensionHooks, AnInactiveOrDestroyedExtensionIsNotCalled) {
  Destroy(b);
  OneFrame();  // the destroy lands at the end of this frame
  EXPECT_EQ(OneFrame(), (std::vector<std::string>{"A0", "A1", "A2", "A3"}));
  EXPECT_EQ(vcam->extensionCount(), 1);
  vcamObject->SetActive(false);
  EXPECT_TRUE(OneFrame().empty());
  EXPECT_EQ(a->vcam(), nullptr);
}

TEST_F(ExtensionHooks, AnExtensionWaitingBeforeItsVirtualCameraExistsIsPickedUp) {
  auto* late = GameObject::Create("late vcam");
  late->transform()->SetPosition({0, 0, -50});
  auto* r = late->AddComponent<Recorder>();
  r->who = "L";
  r->journal = &journal;
  EXPECT_EQ(r->vcam(), nullptr);
  auto* lateVcam = late->AddComponent<VirtualCamera>();
  lateVcam->priority = 100;
  EXPECT_EQ(r->vcam(), lateVcam);
  EXPECT_EQ(OneFrame(), (std::vector<std::string>{"L0", "L1", "L2", "L3"}));
}

}  // namespace
