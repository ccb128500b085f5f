#pragma once
// Things the hero picks up or passes through: the diamond and the colour gate.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/art/MaterialLibrary.h"
#include "game/ui/HammerColor.h"

struct ColorGateParts {
  engine::GameObject* root = nullptr;
  engine::GameObject* frame = nullptr;    // two pillars and the beam, in the gate's colour
  engine::GameObject* curtain = nullptr;  // the see-through sheet the hero runs through, facing -Z
  engine::GameObject* badge = nullptr;    // the colour's glyph over the beam, seen from both sides
};

class CollectibleModels {
 public:
  static constexpr float GemHeight = 1.0f;  // the gem floats at this height above its object

  // "Diamond": a faceted octahedral gem floating over its object's origin ("Gem").
  static engine::GameObject* Diamond(engine::Transform* parent, const MaterialLibrary& materials);
  // "ColorGate": an arch `width` wide across its object's origin, the hero running along +Z through it.
  static ColorGateParts ColorGate(engine::Transform* parent, const MaterialLibrary& materials,
                                  HammerColor color, float width = 5.0f);
};
