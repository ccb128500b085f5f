#pragma once
// Hazards and their parts, each built around its object's origin on the track surface (y = 0), the
// hero running along +Z. Red-and-white stripes mark everything that hurts.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/art/MaterialLibrary.h"

struct ObstacleParts {
  engine::GameObject* root = nullptr;
  engine::GameObject* moving = nullptr;  // the part that slides or turns (Obstacles' obj)
};

struct GateParts {
  engine::GameObject* root = nullptr;
  engine::GameObject* leafL = nullptr;  // ob1: hinged at -X, lying along +X; opens turning (0, 0, 90)
  engine::GameObject* leafR = nullptr;  // ob2: hinged at +X, lying along -X; opens turning (0, 0, -90)
};

struct ButtonParts {
  engine::GameObject* root = nullptr;
  engine::GameObject* base = nullptr;  // child 0
  engine::GameObject* cap = nullptr;   // child 1: sinks to local y -0.15 when pressed, flush with the base
};

struct BrickWallParts {
  engine::GameObject* root = nullptr;
  std::vector<engine::GameObject*> bricks;  // each its own child, to become a rigid body
};

class ObstacleModels {
 public:
  static constexpr float BrickWidth = 1.5f, BrickHeight = 0.75f, BrickDepth = 0.75f;
  static constexpr float LeafHeight = 1.3f;  // the gate leaves' hinge height

  // A bar `width` long turning about the post at its middle ("Bar" is the moving part).
  static ObstacleParts SpinningBar(engine::Transform* parent, const MaterialLibrary& materials,
                                   float width = 4.0f);
  // A block `width` wide that slides from side to side ("Block" is the moving part).
  static ObstacleParts SlidingBlock(engine::Transform* parent, const MaterialLibrary& materials,
                                    float width = 4.0f);
  // "Gate": two posts `width` apart and two striped leaves meeting in the middle.
  static GateParts TwoLeafGate(engine::Transform* parent, const MaterialLibrary& materials,
                               float width = 15.0f);
  // "SwingLeaf": one leaf `length` long standing up from its hinge at the object's origin, the variant
  // that swings for ever between up and across the track (towards +X).
  static ObstacleParts SwingLeaf(engine::Transform* parent, const MaterialLibrary& materials,
                                 float length = 7.5f);
  // "Button": a floor button, base then cap.
  static ButtonParts FloorButton(engine::Transform* parent, const MaterialLibrary& materials);
  // "BrickWall": `rows` courses of `columns` bricks in a running bond, centred on the origin in x and z,
  // rising from y = 0. Odd courses start and end with half bricks, so they hold columns + 1.
  static BrickWallParts BrickWall(engine::Transform* parent, const MaterialLibrary& materials, int rows,
                                  int columns);
  // "Lava": a glowing floor `width` by `length` from z = 0 to +length, with bubbles.
  static engine::GameObject* LavaTile(engine::Transform* parent, const MaterialLibrary& materials,
                                      float width, float length);
};
