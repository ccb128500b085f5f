#pragma once
#include "engine/vcam/VirtualCameraExtension.h"

// Pins a virtual camera's x position: the camera keeps following and aiming, but never sways sideways.
class LockCameraX : public engine::VirtualCameraExtension {
 public:
  float m_XPosition = 1;

  void PostPipelineStageCallback(engine::VirtualCamera& vcam, engine::CameraStage stage,
                                 engine::CameraState& state, float deltaTime) override;
};
