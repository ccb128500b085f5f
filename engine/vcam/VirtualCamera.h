#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"
#include "engine/vcam/CameraStage.h"
#include "engine/vcam/CameraState.h"

namespace engine {

class VirtualCameraExtension;

// A camera placement the CameraBrain can take over: a body stage that puts it at the follow target
// plus an offset, an aim stage that turns it towards lookAt, and extensions that may adjust the
// state after each stage. It moves nothing by itself; the brain runs the live one that wins.
class VirtualCamera : public Component {
 public:
  enum class BindingMode {
    World,  // followOffset is in world axes
    Local,  // followOffset turns with follow's rotation (its scale is ignored)
  };

  int priority = 10;      // the highest live priority wins; on a tie the most recently activated
  Ref<Transform> follow;  // empty: the body stage keeps this object's own position
  Ref<Transform> lookAt;  // empty: the aim stage keeps this object's own rotation
  Vector3 followOffset{0, 0, -10};
  BindingMode bindingMode = BindingMode::World;
  // Seconds to cover 99% of a jump of the follow point; 0 moves at once.
  float damping = 0;
  float fieldOfView = 60;

  // Live virtual cameras of the current world, least recently activated first.
  static std::vector<VirtualCamera*> allLive();

  // Runs the pipeline for one frame: Body, Aim, Noise, Finalize, each followed by the extensions.
  CameraState UpdateState(float deltaTime);
  // The result of the last UpdateState.
  const CameraState& state() const { return state_; }

  // Extensions call these as they become live and dormant; calls go in registration order.
  void AddExtension(VirtualCameraExtension* extension);
  void RemoveExtension(VirtualCameraExtension* extension);
  int extensionCount() const { return static_cast<int>(extensions_.size()); }

 protected:
  void EngineAwake() override;
  void EngineBecameLive() override;
  void EngineBecameDormant() override;

 private:
  void Body(CameraState& state, float deltaTime) const;
  void Aim(CameraState& state) const;
  void InvokeExtensions(CameraStage stage, CameraState& state, float deltaTime);

  std::vector<Ref<VirtualCameraExtension>> extensions_;
  CameraState state_;
  bool hasState_ = false;
  uint64_t stateFrame_ = 0;  // Time::frameCount of state_, so damping only continues from last frame
};

}  // namespace engine
