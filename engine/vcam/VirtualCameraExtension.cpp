#include "engine/vcam/VirtualCameraExtension.h"

#include "engine/vcam/VirtualCamera.h"

namespace engine {

void VirtualCameraExtension::EngineBecameLive() {
  // Registered before OnEnable runs, so the extension sees itself connected there.
  Connect();
  Behaviour::EngineBecameLive();
}

void VirtualCameraExtension::EngineBecameDormant() {
  Behaviour::EngineBecameDormant();
  Disconnect();
}

void VirtualCameraExtension::Connect() {
  vcam_ = GetComponent<VirtualCamera>();
  if (VirtualCamera* camera = vcam_.get()) camera->AddExtension(this);
}

void VirtualCameraExtension::Disconnect() {
  if (VirtualCamera* camera = vcam_.get()) camera->RemoveExtension(this);
  vcam_ = nullptr;
}

}  // namespace engine
