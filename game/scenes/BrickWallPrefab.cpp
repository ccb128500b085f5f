#include "game/scenes/BrickWallPrefab.h"

#include "engine/render/Renderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/art/MaterialLibrary.h"
#include "game/art/ObstacleModels.h"
#include "game/level/Bricks.h"

using namespace engine;

GameObject* BrickWallPrefab::Build(const MaterialLibrary& materials, const BrickWallData& data,
                                   const Vector3& position) {
  BrickWallParts parts = ObstacleModels::BrickWall(nullptr, materials, data.rows, data.columns);
  GameObject* wall = parts.root;
  wall->tag = "brick";
  wall->transform()->SetPosition(position);
  const float height = static_cast<float>(data.rows) * ObstacleModels::BrickHeight;
  auto* trigger = wall->AddComponent<BoxCollider>();
  trigger->SetSize({data.Width(), height, TriggerDepth});
  // In front of the bricks, not around them: kinematic bricks inside a trigger would make a trigger
  // pair each physics step for nothing.
  trigger->SetCenter({0, height * 0.5f, -(ObstacleModels::BrickDepth * 0.5f + TriggerDepth * 0.5f + 0.02f)});
  trigger->SetIsTrigger(true);

  auto* bricks = wall->AddComponent<Bricks>();
  for (GameObject* brick : parts.bricks) {
    auto* body = brick->AddComponent<Rigidbody>();
    body->SetMass(BrickMass);
    body->SetIsKinematic(true);
    // The solid box is the brick's own mesh, mortar gap and all, so neighbours never start touching.
    auto* box = brick->AddComponent<BoxCollider>();
    if (Renderer* r = brick->GetComponent<Renderer>(); r && r->mesh) {
      box->SetSize(r->mesh->boundsMax - r->mesh->boundsMin);
      box->SetCenter((r->mesh->boundsMax + r->mesh->boundsMin) * 0.5f);
    }
    bricks->brickss.emplace_back(body);
  }
  return wall;
}
