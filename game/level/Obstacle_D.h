#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/MeshCollider.h"

// A two-leaf gate opened by its floor button (D_Button), or, with otherCollider, a leaf that swings
// for ever.
class Obstacle_D : public engine::Behaviour {
 public:
  static inline engine::Ref<Obstacle_D> instance;  // the last one created
  engine::Ref<engine::Transform> ob1;
  engine::Ref<engine::Transform> ob2;
  engine::Ref<engine::MeshCollider> oc1;
  engine::Ref<engine::MeshCollider> oc2;
  bool otherCollider = false;  // the free-swinging variant

  void Awake() override { instance = this; }
  void Start() override;
  // Swings both leaves open and switches their colliders off, so open leaves cannot hurt the hero.
  void D_Rotate();
};
