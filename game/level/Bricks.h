#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"

// A breakable wall of loose bricks, kinematic until the wall is hit.
class Bricks : public engine::Behaviour {
 public:
  static inline engine::Ref<Bricks> instance;  // the last one created
  std::vector<engine::Ref<engine::Rigidbody>> brickss;

  void Awake() override { instance = this; }
  // The hero's "myCollider" breaks the wall: every brick falls under physics.
  void OnTriggerEnter(engine::Collider* other) override;
};
