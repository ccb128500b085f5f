#pragma once
#include <limits>
#include <vector>

#include "engine/math/Types.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

// Whether a query sees trigger colliders: as `Physics::queriesHitTriggers` says, or always, or never.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// The physics settings and queries game code calls. Queries see the colliders where their
// transforms are now, not where the last fixed step left them.
class Physics {
 public:
  // Global, like the phone engine's; a test that changes one puts it back.
  static inline Vector3 gravity{0, -9.81f, 0};
  static inline bool queriesHitTriggers = true;

  static constexpr int IgnoreRaycastLayer = 1 << 2;
  static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
  static constexpr int AllLayers = ~0;

  // The closest collider on the ray within `maxDistance` whose layer is in `layerMask`. A ray that
  // starts inside a collider does not hit that collider.
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance = std::numeric_limits<float>::infinity(),
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Vector3& origin, const Vector3& direction,
                      float maxDistance = std::numeric_limits<float>::infinity(),
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Every collider touching or inside the sphere, in creation order.
  static std::vector<Collider*> OverlapSphere(
      const Vector3& position, float radius, int layerMask = AllLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};

}  // namespace engine
