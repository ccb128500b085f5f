#include "engine/vcam/VirtualCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Subsystem.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Rotation.h"
#include "engine/vcam/VirtualCameraExtension.h"

namespace engine {

namespace {

// The world's live virtual cameras in activation order, so a tie goes to the newest at the back.
struct LiveVirtualCameras : Subsystem {
  static constexpr SubsystemOrder kFrameOrder = SubsystemOrder::Registry;

  std::vector<Ref<VirtualCamera>> list;
};

// ln(100): with this rate the remaining gap falls to 1% after `damping` seconds.
constexpr float kSettleRate = 4.60517019f;

}  // namespace

std::vector<VirtualCamera*> VirtualCamera::allLive() {
  std::vector<VirtualCamera*> out;
  if (!World::HasCurrent()) return out;
  if (auto* live = World::Current().Find<LiveVirtualCameras>())
    for (auto& v : live->list)
      if (v && v->isLive()) out.push_back(v.get());
  return out;
}

void VirtualCamera::EngineAwake() {
  // An extension that went live before this camera was added is waiting for one.
  for (VirtualCameraExtension* extension : gameObject()->GetComponents<VirtualCameraExtension>())
    if (extension->isLive() && !extension->vcam()) extension->Connect();
}

void VirtualCamera::EngineBecameLive() { World::Current().Get<LiveVirtualCameras>().list.emplace_back(this); }

void VirtualCamera::EngineBecameDormant() {
  if (auto* live = World::Current().Find<LiveVirtualCameras>())
    std::erase_if(live->list, [this](const Ref<VirtualCamera>& v) { return !v || v.get() == this; });
}

void VirtualCamera::AddExtension(VirtualCameraExtension* extension) {
  if (!extension) return;
  RemoveExtension(extension);
  extensions_.emplace_back(extension);
}

void VirtualCamera::RemoveExtension(VirtualCameraExtension* extension) {
  std::erase_if(extensions_,
                [extension](const Ref<VirtualCameraExtension>& e) { return !e || e.get() == extension; });
}

CameraState VirtualCamera::UpdateState(float deltaTime) {
  CameraState state;
  state.rawPosition = transform()->position();
  state.rawOrientation = transform()->rotation();
  state.fov = fieldOfView;

  Body(state, deltaTime);
  InvokeExtensions(CameraStage::Body, state, deltaTime);
  Aim(state);
  InvokeExtensions(CameraStage::Aim, state, deltaTime);
  InvokeExtensions(CameraStage::Noise, state, deltaTime);
  InvokeExtensions(CameraStage::Finalize, state, deltaTime);

  state_ = state;
  hasState_ = true;
  stateFrame_ = Time::frameCount;
  return state;
}

void VirtualCamera::Body(CameraState& state, float deltaTime) const {
  Transform* target = follow.get();
  if (!target) return;
  Vector3 offset = bindingMode == BindingMode::Local ? target->rotation() * followOffset : followOffset;
  Vector3 desired = target->position() + offset;
  // Damping continues only from the state of the frame just before; anything older would make a
  // camera that sat out a while glide in from where it once was.
  bool continuous = hasState_ && stateFrame_ + 1 >= Time::frameCount;
  if (damping > 0 && continuous) {
    float keep = std::exp(-kSettleRate * std::max(deltaTime, 0.0f) / damping);
    state.rawPosition = desired + (state_.rawPosition - desired) * keep;
  } else {
    state.rawPosition = desired;
  }
}

void VirtualCamera::Aim(CameraState& state) const {
  Transform* target = lookAt.get();
  if (!target) return;
  Vector3 direction = target->position() - state.rawPosition;
  // Standing on the target gives no direction; keep the orientation the body left.
  if (glm::length(direction) < 1e-6f) return;
  state.rawOrientation = Rotation::LookRotation(direction, Vectors::up);
}

void VirtualCamera::InvokeExtensions(CameraStage stage, CameraState& state, float deltaTime) {
  // A callback may enable, disable or destroy extensions; walk a copy.
  auto extensions = extensions_;
  for (auto& ref : extensions)
    if (VirtualCameraExtension* extension = ref.get(); extension && extension->isLive())
      extension->PostPipelineStageCallback(*this, stage, state, deltaTime);
}

}  // namespace engine
