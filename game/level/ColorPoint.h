#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

// A colour gate: the hero takes its colour on contact, once.
class ColorPoint : public engine::Behaviour {
 public:
  engine::Ref<engine::Collider> myCollider;
  std::string myColor = "Pink";
};
