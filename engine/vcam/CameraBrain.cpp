#include "engine/vcam/CameraBrain.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"

namespace engine {

void CameraBrain::Awake() { camera_ = GetComponent<Camera>(); }

VirtualCamera* CameraBrain::PickWinner() {
  VirtualCamera* winner = nullptr;
  // Listed by activation, so >= lets the most recently activated win a tie.
  for (VirtualCamera* v : VirtualCamera::allLive())
    if (!winner || v->priority >= winner->priority) winner = v;
  return winner;
}

void CameraBrain::LateUpdate() {
  VirtualCamera* previous = active_.get();
  VirtualCamera* winner = PickWinner();
  if (!winner) {
    active_ = nullptr;
    blending_ = false;
    return;
  }
  if (winner != previous) {
    // A first camera, or one after a gap with none, cuts in; a change between cameras may blend.
    if (defaultBlend > 0 && hasOutput_ && (previous || active_.WasDestroyed()))
      StartBlend(previous);
    else
      blending_ = false;
    active_ = winner;
  }
  float dt = Time::deltaTime;
  CameraState state = winner->UpdateState(dt);
  if (blending_) state = Blended(state, dt);
  Apply(state);
}

void CameraBrain::StartBlend(VirtualCamera* previous) {
  if (!blending_ && previous && previous->isLive()) {
    blendFrom_ = previous;
    blendFromState_ = previous->state();
  } else {
    // Out of a blend, or the old camera is gone: blend from what the camera shows now.
    blendFrom_ = nullptr;
    blendFromState_ = output_;
  }
  blending_ = true;
  blendElapsed_ = 0;
  blendDuration_ = defaultBlend;
}

CameraState CameraBrain::Blended(const CameraState& to, float deltaTime) {
  if (VirtualCamera* from = blendFrom_.get(); from && from->isLive())
    blendFromState_ = from->UpdateState(deltaTime);
  // The frame of the change is the blend's first step.
  blendElapsed_ += deltaTime;
  float t = Mathf::Clamp01(blendElapsed_ / blendDuration_);
  // Summed float frame times fall a hair short of the duration; land on the frame that reaches it.
  if (t >= 1.0f - 1e-5f) {
    blending_ = false;
    blendFrom_ = nullptr;
    return to;
  }
  if (blendCurve == BlendCurve::EaseInOut) t = t * t * (3.0f - 2.0f * t);
  CameraState out;
  out.rawPosition = Vectors::Lerp(blendFromState_.rawPosition, to.rawPosition, t);
  out.rawOrientation = Rotation::Slerp(blendFromState_.rawOrientation, to.rawOrientation, t);
  out.fov = Mathf::Lerp(blendFromState_.fov, to.fov, t);
  return out;
}

void CameraBrain::Apply(const CameraState& state) {
  transform()->SetPositionAndRotation(state.rawPosition, state.rawOrientation);
  if (!camera_) camera_ = GetComponent<Camera>();
  if (Camera* camera = camera_.get()) camera->fieldOfView = state.fov;
  output_ = state;
  hasOutput_ = true;
}

}  // namespace engine
