/*
 * Makes the flat ground piece for a finale from the same segment model and solid box helper the
 * track uses, then names it, puts it on the ground layer and moves it to its start.
 */
#include "game/scenes/FinaleStagePrefab.h"

#include "engine/core/GameObject.h"
#include "engine/physics/LayerMask.h"
#include "game/art/TrackModels.h"
#include "game/scenes/TrackPrefab.h"

using namespace engine;

GameObject* FinaleStagePrefab::Build(const MaterialLibrary& materials, const Vector3& start, float length) {
  GameObject* stage = TrackModels::TrackSegment(nullptr, materials, length, Width, 0, 0);
  stage->name = "FinaleStage";
  stage->layer = LayerMask::NameToLayer("Ground");
  stage->transform()->SetPosition(start);
  TrackPrefab::SolidGround(stage->transform(), length, 0, 0);
  return stage;
}
