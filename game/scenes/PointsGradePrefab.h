#pragma once
#include <memory>

#include "engine/core/Prefab.h"
#include "engine/math/Types.h"

class MaterialLibrary;
class PointsGrade;

// The row of multiplier cubes beyond the boss: the PointsGrade with its cube template (a
// multiplier block with a PointCube, a trigger the boss's body passes through and the 3D text
// mulX), the wall template, the starting wall (a hidden placeholder at the default row's end) and its
// cover (an arch over the row's start), five resting colours and four colours cubes take when the
// body reaches them. Templates are stored inactive, so each cube wakes when the row is shown and
// paints the resting colour it was given.
class PointsGradePrefab {
 public:
  static constexpr float TriggerHeight = 8.0f;  // the flying body passes within it

  static PointsGrade* Build(const MaterialLibrary& materials, const engine::Vector3& position);
  // The templates keep the library they draw from alive.
  static engine::Prefab Cube(std::shared_ptr<const MaterialLibrary> materials);
  static engine::Prefab Wall(std::shared_ptr<const MaterialLibrary> materials);
};
