#pragma once
#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

class GameMaster;
class PointCube;

// The row of multiplier cubes of a boss level, X1.0, X1.2, ...: five per multiplier level, built
// hidden 0.2 s into the level and shown when the boss is beaten.
class PointsGrade : public engine::Behaviour {
 public:
  // Methods and sequences called by name (delayed calls, animation events, other components).
  static constexpr const char* kCreatePointCubes = "CreatePointCubes";

  static inline engine::Ref<PointsGrade> instance;

  engine::Prefab pointCube;
  engine::Prefab wallPrefab;
  engine::Ref<engine::GameObject> wall;
  engine::Ref<engine::GameObject> wallCover;
  engine::Ref<PointCube> lastCubeBossHit;
  std::vector<engine::Ref<PointCube>> allCubes;
  std::vector<engine::Color> dummyColors;
  std::vector<engine::Color> allColors;

  PointsGrade();
  void Awake() override;
  void Start() override;

  void CreatePointCubes();
  void ActivateCubes();

  // Where the boss's body stops: the cube at kickPower, or the last cube when the kick level has
  // outgrown the row (the upgrade has no cap). -1 without cubes.
  int StopIndex() const;
  PointCube* StopCube() const;

 private:
  std::array<int, 5> multVals = {0, 2, 4, 6, 8};
  engine::Ref<GameMaster> gm;
};
