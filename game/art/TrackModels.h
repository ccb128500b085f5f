#pragma once
// The ground and the markers along it. The track runs along +Z with its surface at y = 0 (or the
// heights given) and is 15 units wide unless told otherwise.
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/core/Transform.h"
#include "engine/ui/TextMesh.h"
#include "game/art/MaterialLibrary.h"

struct MultiplierCubeParts {
  engine::GameObject* root = nullptr;
  engine::Renderer* renderer = nullptr;  // the cube's own renderer (PointCube's meshRenderer)
  engine::TextMesh* label = nullptr;     // on the top face, readable from behind (PointCube's mulX)
};

class TrackModels {
 public:
  static constexpr float TrackWidth = 15.0f;
  static constexpr float SlabThickness = 1.0f;
  static constexpr engine::Vector3 CubeSize{12.0f, 2.0f, 9.6f};

  // "Track": a slab from z = 0 to `length` whose surface rises evenly from `startHeight` to
  // `endHeight` (a ramp when they differ), with raised edges ("Edges") on both sides.
  static engine::GameObject* TrackSegment(engine::Transform* parent, const MaterialLibrary& materials,
                                          float length, float width = TrackWidth, float startHeight = 0,
                                          float endHeight = 0);
  // "Water": a flat surface `width` by `length` from z = 0, its material the library's water.
  static engine::GameObject* WaterPlane(engine::Transform* parent, const MaterialLibrary& materials,
                                        float width, float length);
  // "StopPoint": a bright line across the track with a post at each end.
  static engine::GameObject* StopPoint(engine::Transform* parent, const MaterialLibrary& materials,
                                       float width = TrackWidth);
  // "Finish": a chequered banner on two pillars over the track.
  static engine::GameObject* FinishGate(engine::Transform* parent, const MaterialLibrary& materials,
                                        float width = TrackWidth);
  // "PointCube": a multiplier block standing on y = 0 with its label slot on top.
  static MultiplierCubeParts MultiplierCube(engine::Transform* parent, const MaterialLibrary& materials);
};
