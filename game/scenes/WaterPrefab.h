#pragma once
#include "engine/math/Types.h"
#include "game/levelfile/LevelData.h"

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
  // The water that fills a gap in the track, `width` wide and `length` long from `position` on: the
  // surface with a solid body under it on the "Water" layer. The hero's ground probe looks for the
  // "Ground" layer only and runs on at its level; the model's ground alignment, which takes any
  // surface, finds the water a little below its feet and wades across instead of sinking for good
  // (it looks for ground no more than half a unit under its feet, so it could never climb back).
  static constexpr float GapDepth = 1.0f;
  static engine::GameObject* Gap(const MaterialLibrary& materials, float width, float length,
                                 const engine::Vector3& position);
  // The surface for a stretch of water beside the track: left, right or both sides out to the
  // edge of the scenery (under the track, where both sides join, the track hides it).
  static engine::GameObject* Beside(const MaterialLibrary& materials, const WaterData& water);
  // A prop afloat at `position` (on the water's surface) with its WaterBob.
  static engine::GameObject* Bob(const MaterialLibrary& materials, BobProp prop,
                                 const engine::Vector3& position);
};
