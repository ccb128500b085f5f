#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

// Drives an animated trap's speed through its animator's float parameter "Speed".
class TrapControl : public engine::Behaviour {
 public:
  engine::Ref<engine::Animator> m_Animator;
  float m_Speed = 1;

  // Written every frame, so a speed changed during play shows on the next frame.
  void Update() override;

 private:
  bool reportedMissing = false;  // one error line, not one per frame
};
