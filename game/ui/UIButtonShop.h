#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// Marks the shop button and opens the shop; the UI switcher decides whether the button shows.
class UIButtonShop : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> shopPanel;

  void Awake() override;
};
