#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Types.h"

// Bobs a floating object up and down around where it was placed. Each bob draws its own phase, so
// objects placed together move out of step.
class WaterBob : public engine::Behaviour {
 public:
  void Awake() override;
  void Update() override;

 private:
  float height = 0.1f;  // amplitude in units
  float period = 1;     // angular speed in radians per second
  engine::Vector3 initialPosition{0, 0, 0};
  float offset = 0;  // phase in seconds, within [-1, 1]
};
