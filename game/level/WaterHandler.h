#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/math/Types.h"

// A water surface: takes the level theme's water texture and slowly stretches its tiling.
class WaterHandler : public engine::Behaviour {
 public:
  static inline engine::Ref<WaterHandler> instance;
  engine::Ref<engine::Renderer> water;

  void Awake() override { instance = this; }
  void Start() override;
  void Update() override;

 private:
  engine::Vector2 DestinationVector{0, 0};
  engine::Vector2 tempVector{1, 1};
};
