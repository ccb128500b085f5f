#pragma once
#include <memory>

#include "engine/anim/AnimatorController.h"
#include "engine/math/Types.h"
#include "game/levelfile/LevelData.h"

class MaterialLibrary;

namespace engine {
class GameObject;
}

// "Trap": a spike plate across part of the track whose spikes shoot up, stay and sink again in a
// loop. The loop is an animator state whose speed is the "Speed" float parameter, which the trap's
// TrapControl writes from m_Speed every frame; the spikes carry the "Obstacles" trigger, so they
// hurt only while they are up.
//
//   Trap        Animator, TrapControl
//   ├ Plate     the frame the spikes come out of
//   └ Spikes    the animated part ("Obstacles" trigger)
class TrapPrefab {
 public:
  static constexpr float Depth = 2.0f;  // along the track
  static constexpr float SpikeHeight = 0.9f;
  static constexpr float Hidden = -1.0f;       // the spikes' local y while sunk, tips below the surface
  static constexpr float CycleSeconds = 1.6f;  // one loop at speed 1

  static engine::GameObject* Build(const MaterialLibrary& materials, const TrapData& trap,
                                   const engine::Vector3& position);
  // Shared by every trap: one state "Cycle" driven by "Speed".
  static std::shared_ptr<engine::AnimatorController> Controller();
};
