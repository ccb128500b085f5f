#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/vcam/CameraStage.h"
#include "engine/vcam/CameraState.h"

namespace engine {

class VirtualCamera;

// Adjusts a virtual camera's state after its pipeline stages. Put it on the same object as the
// VirtualCamera; it is registered with that camera while it is live (enabled on an active object),
// so a disabled extension is not called.
class VirtualCameraExtension : public Behaviour {
 public:
  // Called after each stage of `vcam`'s update, in registration order, with the state so far.
  virtual void PostPipelineStageCallback(VirtualCamera& vcam, CameraStage stage, CameraState& state,
                                         float deltaTime) = 0;

  // The camera this extension is registered with, or null while dormant.
  VirtualCamera* vcam() const { return vcam_.get(); }

 protected:
  void EngineBecameLive() override;
  void EngineBecameDormant() override;

 private:
  friend class VirtualCamera;
  void Connect();
  void Disconnect();

  Ref<VirtualCamera> vcam_;
};

}  // namespace engine
