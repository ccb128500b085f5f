#pragma once
#include "engine/math/Types.h"
#include "game/levelfile/LevelData.h"

class MaterialLibrary;

namespace engine {
class GameObject;
}

// The hazards that stand on the track. Every part that hurts carries a trigger tagged "Obstacles"
// on its own object, so the hero's contact handling sees it; lava carries "Lava".
class HazardPrefabs {
 public:
  static constexpr float SlideHeight = 1.6f, SlideDepth = 1.4f;  // the sliding block's size
  static constexpr float BarThickness = 0.56f;                   // the spinning bar's section
  static constexpr float LeafThickness = 0.5f, LeafDepth = 0.35f;
  static constexpr float ButtonSize = 2.2f, ButtonTriggerHeight = 1.0f;
  static constexpr float LavaTriggerHeight = 0.5f;

  // "Obstacle": Obstacles with dir, obj and rotateNow for the mode; obj, the sliding block or the
  // spinning bar, carries the hurting trigger.
  static engine::GameObject* Obstacle(const MaterialLibrary& materials, const ObstacleData& obstacle,
                                      const engine::Vector3& position);
  // "Gate": an Obstacle_D whose leaves (ob1, ob2) each carry a mesh collider tagged "Obstacles",
  // and its floor button: a D_Button tagged "Button" with a trigger, base and cap (child 1).
  // `buttonPosition` is where the button lies on the ground. Returns the gate.
  static engine::GameObject* ButtonGate(const MaterialLibrary& materials, const ButtonGateData& gate,
                                        const engine::Vector3& position,
                                        const engine::Vector3& buttonPosition);
  // "SwingLeaf": an Obstacle_D with otherCollider set and one leaf (ob1) swinging for ever across
  // the data's width: its hinge stands at the left end, the leaf sweeps towards +X.
  static engine::GameObject* SwingLeaf(const MaterialLibrary& materials, const SwingLeafData& leaf,
                                       const engine::Vector3& position);
  // "Lava": the glowing floor from the position on along +Z with a trigger slab tagged "Lava".
  static engine::GameObject* Lava(const MaterialLibrary& materials, const LavaData& lava,
                                  const engine::Vector3& position);
};
