#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// The LEVELS button on the start screen: opens the level select.
class UIButtonLevels : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> levelSelectPanel;

  void Awake() override;
};
