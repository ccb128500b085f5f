#pragma once
#include <string>

#include "engine/math/Types.h"
#include "game/levelfile/LevelData.h"

class MaterialLibrary;

namespace engine {
class GameObject;
class Transform;
}

// The ground the hero runs on and the markers across it.
class TrackPrefab {
 public:
  static constexpr float Width = 15.0f;
  static constexpr float Thickness = 1.0f;     // of the solid ground boxes, below the surface
  static constexpr float StartApron = 20.0f;   // ground behind z = 0, under the camera's first view
  static constexpr float MarkerHeight = 6.0f;  // of the triggers across the track
  static constexpr float MarkerDepth = 1.0f;
  static constexpr float LastEndPointAhead = 6.0f;  // where the hero walks to past the finish line
  static constexpr const char* LowerName = "CamLower";
  // The solid ground reaches a little past the painted edges: the hero may stand right on an edge
  // (its x is held to ±7.5), and its model's short ground probe, turned with it, must still find
  // ground there, or the model sinks through the track for the rest of the level.
  static constexpr float SolidWidth = Width + 2.0f;

  // "Track": one surface per segment (a gap gets none) plus the apron before the start, each with
  // solid ground (SolidGround) whose top is the surface, tilted along a ramp.
  static engine::GameObject* Build(const MaterialLibrary& materials, const TrackData& track);
  // The solid boxes under `surface` (on the "Ground" layer, named "Ground"), from its z = 0 to
  // `length`, their tops on the surface rising from h0 to h1.
  static void SolidGround(engine::Transform* surface, float length, float h0, float h1);
  // A "Cam" trigger across the track: named "Cube_1" when it raises the camera, LowerName otherwise.
  static engine::GameObject* CamTrigger(bool raise, const engine::Vector3& position);
  // "StopPoint": the line with a "StopPoint" tagged trigger across the track.
  static engine::GameObject* StopPoint(const MaterialLibrary& materials, const engine::Vector3& position);
  // "Finish": the banner with its Finish and a "Finish" tagged trigger; firstEndPoint at the banner,
  // lastEndPoint LastEndPointAhead further on at `lastHeight`.
  static engine::GameObject* Finish(const MaterialLibrary& materials, const engine::Vector3& position,
                                    float lastHeight);
};
