#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/level/Obstacle_D.h"

// The floor button of a gate. Its child at index 1 is the cap that goes down when pressed; the hero's
// contact handling presses it and then opens obstacle_d.
class D_Button : public engine::Behaviour {
 public:
  engine::Ref<Obstacle_D> obstacle_d;

  // Makes the cap's own copy of its material now, so the press only tints it.
  void Start() override;
  // Sinks the cap and turns it red.
  void MoveDown();
};
