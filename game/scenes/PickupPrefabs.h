#pragma once
#include "engine/math/Types.h"
#include "game/levelfile/LevelData.h"

class MaterialLibrary;

namespace engine {
class GameObject;
}

// What the hero picks up or passes through on the way: the diamond and the colour gate.
class PickupPrefabs {
 public:
  static constexpr float DiamondRadius = 0.8f;
  static constexpr float GateTriggerHeight = 3.2f;
  static constexpr float GateTriggerDepth = 0.6f;

  // "Diamond": the gem with a "Diamond" tagged trigger, its Diamond and the blast burst it plays when
  // collected (a child, the first particle system the Diamond finds).
  static engine::GameObject* Diamond(const MaterialLibrary& materials, const engine::Vector3& position);
  // "ColorPoint": the arch with its glyph and a "ColorPoint" tagged trigger sheet across its width;
  // the ColorPoint carries the gate's colour name.
  static engine::GameObject* ColorGate(const MaterialLibrary& materials, const ColorGateData& gate,
                                       const engine::Vector3& position);
};
