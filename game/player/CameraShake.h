#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"

// A timed random positional jolt of a camera node, switched on and off by the follow camera. Switched
// off, it puts the node back where it rested: a jolt left in place would be the next shake's resting
// point, and a long boss fight's many shakes would walk the camera off its framing.
class CameraShake : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> camTransform;
  float shakeDuration = 0;
  float shakeAmount = 0.7f;
  float decreaseFactor = 1;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  engine::Vector3 originalPos{0, 0, 0};
};
