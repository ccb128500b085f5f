#pragma once
#include "engine/core/Behaviour.h"

// Turns its object about its own vertical axis.
class Rotator : public engine::Behaviour {
 public:
  float speed = 0;  // degrees per second

  void Update() override;
};
