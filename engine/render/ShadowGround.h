#pragma once
#include "engine/math/Types.h"

namespace engine {

// Where a blob shadow lands: the solid ground below a point. The drawing code asks; the physics
// answers through the probe it registers, so the renderer knows nothing of colliders. Without a
// probe (no physics linked) nothing casts a shadow.
class ShadowGround {
 public:
  using Probe = bool (*)(const Vector3& from, float maxDistance, Vector3& groundPoint);
  static void SetProbe(Probe probe) { probe_ = probe; }
  static bool Below(const Vector3& from, float maxDistance, Vector3& groundPoint) {
    return probe_ && probe_(from, maxDistance, groundPoint);
  }

 private:
  static inline Probe probe_ = nullptr;
};

}  // namespace engine
