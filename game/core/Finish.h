#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// The end of the track: the hero walks to `lastEndPoint` and the camera measures against it.
class Finish : public engine::Behaviour {
 public:
  static inline engine::Ref<Finish> instance;

  engine::Ref<engine::GameObject> firstEndPoint;
  engine::Ref<engine::GameObject> lastEndPoint;

  void Awake() override { instance = this; }
};
