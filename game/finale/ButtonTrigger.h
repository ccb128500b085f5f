#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// The strength tester's ground button: the hand hammer striking it starts the test, once.
class ButtonTrigger : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> Eff;  // the hit effect
  bool isOver = false;

  void OnTriggerEnter(engine::Collider* other) override;
};
