#pragma once
#include "engine/math/Types.h"
#include "game/content/LevelData.h"

class MaterialLibrary;

namespace engine {
class GameObject;
}

// Water and what floats on it.
class WaterPrefab {
 public:
  static constexpr float Level = -0.6f;  // the water's surface below the track's level ground

  // "Water": a surface `width` by `length` from `position` on along +Z, centred on its x, with its
  // WaterHandler on the surface's renderer (the library's water material, which the handler and
  // the level master retexture for the theme).
  static engine::GameObject* Surface(const MaterialLibrary& materials, float width, float length,
                                     const engine::Vector3& position);
  // The surface for a stretch of water beside the track: left, right or both sides out to the
  // edge of the scenery (under the track, where both sides join, the track hides it).
  static engine::GameObject* Beside(const MaterialLibrary& materials, const WaterData& water);
  // A prop afloat at `position` (on the water's surface) with its WaterBob.
  static engine::GameObject* Bob(const MaterialLibrary& materials, BobProp prop,
                                 const engine::Vector3& position);
};
