#pragma once
#include "engine/math/Types.h"
#include "game/ui/HammerColor.h"

class MaterialLibrary;

namespace engine {
class GameObject;
}

// A partner standing at `position`, facing the oncoming hero: the "Enemy" tagged trigger on the
// partner's object with its Enemy, the colour, the eight hammer models and their head renderers,
// and the three per-skin colour lists. The partner colour materials share their main colour with
// the hero's body of the same name, which is what the hero compares.
class PartnerPrefab {
 public:
  static constexpr engine::Vector3 TriggerSize{1.2f, 2.0f, 1.2f};

  static engine::GameObject* Build(const MaterialLibrary& materials, HammerColor color,
                                   const engine::Vector3& position);
};
