#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Types.h"

// While the hero runs, keeps its object on the surface below and tilts it to the slope.
class SimpleMovement : public engine::Behaviour {
 public:
  float speed = 0;
  bool grounded = false;

  void Update() override;

 private:
  engine::Vector3 posCur{0, 0, 0};
  engine::Quaternion rotCur{1, 0, 0, 0};
};
