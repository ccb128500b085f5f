/*
 * Builds the flat strip of ground for the finale: a level track segment for looks, with a separate
 * child node that carries the collision box.
 */
#include "game/content/FinaleStagePrefab.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "game/content/ModelNodes.h"
#include "game/content/TrackModels.h"

using namespace engine;

GameObject* FinaleStagePrefab::Build(const MaterialLibrary& materials, const Vector3& start, float length) {
  const int ground = LayerMask::NameToLayer("Ground");
  GameObject* stage = TrackModels::TrackSegment(nullptr, materials, length, Width, 0, 0);
  stage->name = "FinaleStage";
  stage->layer = ground;
  stage->transform()->SetPosition(start);
  // With the box centred here, its top lies at y = 0, flush with the track surface, and it covers
  // z from 0 to `length`.
  GameObject* solid = ModelNodes::Node(stage->transform(), "Ground", {0, -0.5f, length * 0.5f});
  solid->layer = ground;
  solid->AddComponent<BoxCollider>()->SetSize({Width, 1.0f, length});
  return stage;
}
