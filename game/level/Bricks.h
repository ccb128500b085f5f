#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"

// A breakable wall of loose bricks, kinematic until the wall is hit.
class Bricks : public engine::Behaviour {
 public:
  static inline engine::Ref<Bricks> instance;  // the last one created
  std::vector<engine::Ref<engine::Rigidbody>> brickss;

  // A loose brick this far behind the main camera's plane, or this far below the wall's foot, can
  // no longer be seen: it leaves the game (its object is switched off) instead of being simulated
  // for the rest of the level.
  static constexpr float kGoneBehindCamera = 5.0f;
  static constexpr float kGoneBelowWall = 40.0f;

  void Awake() override { instance = this; }
  void Update() override;
  // The hero's "myCollider" breaks the wall: every brick falls under physics.
  void OnTriggerEnter(engine::Collider* other) override;

 private:
  bool loose_ = false;  // the wall has broken
  size_t gone_ = 0;     // bricks switched off so far
};
