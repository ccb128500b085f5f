/*
 * Builds the things on the track that hurt the hero or react to being touched, from models in
 * ObstacleModels plus the colliders and behaviours added here. The builders take the model's
 * parts, place the root, put tagged triggers on the parts that meet the hero, and hand the moving
 * parts to an Obstacles or Obstacle_D component on the root. Lava has no moving part, so a tag and
 * a trigger are enough for it.
 */
#include "game/scenes/HazardPrefabs.h"

#include "engine/render/Renderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "game/art/MaterialLibrary.h"
#include "game/art/ObstacleModels.h"
#include "game/level/D_Button.h"
#include "game/level/Obstacle_D.h"
#include "game/level/Obstacles.h"

using namespace engine;

namespace {

// Size and centre are in the part's own space, so the trigger travels with the part when a
// behaviour moves or turns it.
BoxCollider* HurtingBox(GameObject* part, const Vector3& size, const Vector3& center) {
  part->tag = "Obstacles";
  auto* box = part->AddComponent<BoxCollider>();
  box->SetSize(size);
  box->SetCenter(center);
  box->SetIsTrigger(true);
  return box;
}

// A leaf hurts through a mesh collider around its own mesh (the stripes are a child and do not count).
MeshCollider* HurtingLeaf(GameObject* leaf) {
  leaf->tag = "Obstacles";
  auto* collider = leaf->AddComponent<MeshCollider>();
  // A leaf without a renderer still gets its trigger, but no mesh is assigned to it.
  if (Renderer* r = leaf->GetComponent<Renderer>()) collider->SetSharedMesh(r->mesh);
  collider->SetIsTrigger(true);
  return collider;
}

}  // namespace

GameObject* HazardPrefabs::Obstacle(const MaterialLibrary& materials, const ObstacleData& data,
                                    const Vector3& position) {
  // Any mode other than Slide gets the spinning bar. The same flag picks the collider below, so
  // model and trigger stay matched.
  const bool slide = data.mode == ObstacleMode::Slide;
  ObstacleParts parts = slide ? ObstacleModels::SlidingBlock(nullptr, materials, data.width)
                              : ObstacleModels::SpinningBar(nullptr, materials, data.width);
  parts.root->transform()->SetPosition(position);
  // The block's trigger stands on the part's origin: 1.6 high and centred at 0.8, it spans 0 to
  // 1.6. The bar's is centred on the origin, reaching 0.28 above and below it.
  if (slide)
    HurtingBox(parts.moving, {data.width, SlideHeight, SlideDepth}, {0, SlideHeight * 0.5f, 0});
  else
    HurtingBox(parts.moving, {data.width, BarThickness, BarThickness}, {0, 0, 0});
  auto* obstacle = parts.root->AddComponent<Obstacles>();
  obstacle->dir = data.dir();
  obstacle->rotateNow = data.rotateNow();
  obstacle->obj = parts.moving->transform();
  return parts.root;
}

GameObject* HazardPrefabs::ButtonGate(const MaterialLibrary& materials, const ButtonGateData& data,
                                      const Vector3& position, const Vector3& buttonPosition) {
  GateParts gate = ObstacleModels::TwoLeafGate(nullptr, materials, data.width);
  gate.root->transform()->SetPosition(position);
  auto* doors = gate.root->AddComponent<Obstacle_D>();
  doors->ob1 = gate.leafL->transform();
  doors->ob2 = gate.leafR->transform();
  doors->oc1 = HurtingLeaf(gate.leafL);
  doors->oc2 = HurtingLeaf(gate.leafR);

  ButtonParts button = ObstacleModels::FloorButton(nullptr, materials);
  button.root->tag = "Button";
  button.root->transform()->SetPosition(buttonPosition);
  auto* trigger = button.root->AddComponent<BoxCollider>();
  trigger->SetSize({ButtonSize, ButtonTriggerHeight, ButtonSize});
  trigger->SetCenter({0, ButtonTriggerHeight * 0.5f, 0});
  trigger->SetIsTrigger(true);
  // The button is built apart from the gate, not as its child. This pointer is what ties them
  // together, so moving the returned gate later leaves the button where it was.
  button.root->AddComponent<D_Button>()->obstacle_d = doors;
  return gate.root;
}

GameObject* HazardPrefabs::SwingLeaf(const MaterialLibrary& materials, const SwingLeafData& data,
                                     const Vector3& position) {
  ObstacleParts parts = ObstacleModels::SwingLeaf(nullptr, materials, data.width);
  // The leaf's reach is the data's width: from the hinge at the left end across to the right end.
  parts.root->transform()->SetPosition(position - Vector3(data.width * 0.5f, 0, 0));
  HurtingLeaf(parts.moving);
  auto* doors = parts.root->AddComponent<Obstacle_D>();
  // With one leaf, ob1 is the only part handed over; ob2, oc1 and oc2 stay as the component made
  // them.
  doors->otherCollider = true;
  doors->ob1 = parts.moving->transform();
  return parts.root;
}

GameObject* HazardPrefabs::Lava(const MaterialLibrary& materials, const LavaData& data,
                                const Vector3& position) {
  GameObject* lava = ObstacleModels::LavaTile(nullptr, materials, data.width, data.length);
  lava->tag = "Lava";
  lava->transform()->SetPosition(position);
  auto* slab = lava->AddComponent<BoxCollider>();
  slab->SetSize({data.width, LavaTriggerHeight, data.length});
  // The centre lies half a length ahead, so a tile 10 long is covered from z 0 to 10 past the
  // position, not 5 to either side.
  slab->SetCenter({0, LavaTriggerHeight * 0.5f, data.length * 0.5f});
  slab->SetIsTrigger(true);
  return lava;
}
