#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class StrengthTester;

// The strength tester's weight: reaching the bell rings it and completes the test at once.
class Quata : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> m_FocusCamera;
  engine::Ref<StrengthTester> test;

  void OnTriggerEnter(engine::Collider* other) override;
  void PerfectHit();

  bool ringing() const { return isRing; }

 private:
  bool isRing = false;
};
