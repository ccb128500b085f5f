#pragma once
#include "engine/core/Behaviour.h"

// Keeps the canvas it sits on across scene loads; nothing else.
class UICanvas : public engine::Behaviour {
 public:
  void Awake() override;
};
