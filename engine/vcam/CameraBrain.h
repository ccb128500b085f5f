#pragma once
// engine/vcam: virtual cameras and the brain that moves the real camera to the live one, with
// extension hooks.

#include "engine/core/Behaviour.h"
#include "engine/render/Camera.h"
#include "engine/core/Ref.h"
#include "engine/vcam/CameraState.h"
#include "engine/vcam/VirtualCamera.h"

namespace engine {

// Sits on the object with the Camera and, after every other LateUpdate, places it where the winning
// live VirtualCamera says. With no live virtual camera it leaves the camera to whoever moves it.
class CameraBrain : public Behaviour {
 public:
  enum class BlendCurve { Linear, EaseInOut };

  float defaultBlend = 0;  // seconds to blend when the winning camera changes; 0 cuts
  BlendCurve blendCurve = BlendCurve::EaseInOut;

  // After the game's own LateUpdates (a follow script moving a rig, for instance).
  int DefaultExecutionOrder() const override { return 1000; }
  void Awake() override;
  void LateUpdate() override;

  // The camera chosen on the last update (the one blended towards during a blend), or null.
  VirtualCamera* ActiveVirtualCamera() const { return active_.get(); }
  bool IsBlending() const { return blending_; }
  // What the brain last wrote to the camera.
  const CameraState& output() const { return output_; }

 private:
  static VirtualCamera* PickWinner();
  void StartBlend(VirtualCamera* previous);
  CameraState Blended(const CameraState& to, float deltaTime);
  void Apply(const CameraState& state);

  Ref<Camera> camera_;
  Ref<VirtualCamera> active_;
  CameraState output_;
  bool hasOutput_ = false;
  // The blend: from a camera still running, or from a frozen state when it went away or when a
  // blend was interrupted.
  bool blending_ = false;
  Ref<VirtualCamera> blendFrom_;
  CameraState blendFromState_;
  float blendElapsed_ = 0;
  float blendDuration_ = 0;
};

}  // namespace engine
