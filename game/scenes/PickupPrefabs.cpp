/*
 * Builds the diamond and the colour gate in the same order: the model first, then tag and
 * position, then a trigger fitted to the shape, and last the component that stands for the pickup.
 * The position goes to the root, and the triggers are raised from there.
 */
#include "game/scenes/PickupPrefabs.h"

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/art/CollectibleModels.h"
#include "game/scenes/EffectPrefabs.h"
#include "game/art/MaterialLibrary.h"
#include "game/art/Palette.h"
#include "game/level/ColorPoint.h"
#include "game/level/Diamond.h"
#include "game/level/Rotator.h"

using namespace engine;

GameObject* PickupPrefabs::Diamond(const MaterialLibrary& materials, const Vector3& position) {
  GameObject* gem = CollectibleModels::Diamond(nullptr, materials);
  gem->tag = "Diamond";
  gem->transform()->SetPosition(position);
  auto* trigger = gem->AddComponent<SphereCollider>();
  trigger->SetRadius(DiamondRadius);
  trigger->SetCenter({0, CollectibleModels::GemHeight, 0});
  trigger->SetIsTrigger(true);
  // The gem turns slowly so its facets catch the light; the trigger is round and does not care.
  if (Transform* shape = gem->transform()->Find("Gem"))
    shape->gameObject()->AddComponent<Rotator>()->speed = 120;
  // The blast hangs from the root and not from the turning Gem node, so it does not spin with it.
  Transform* blast = GameObject::Create("Blast", gem->transform())->transform();
  blast->SetLocalPosition({0, CollectibleModels::GemHeight, 0});
  EffectPrefabs::Burst(blast, "BlastEffect", Palette::Diamond, 16, 5, 0.25f, 0.5f);
  // Inside this class plain Diamond means the method, so the component needs the leading colons.
  gem->AddComponent<::Diamond>();
  return gem;
}

GameObject* PickupPrefabs::ColorGate(const MaterialLibrary& materials, const ColorGateData& gate,
                                     const Vector3& position) {
  ColorGateParts parts = CollectibleModels::ColorGate(nullptr, materials, gate.color, gate.width);
  GameObject* root = parts.root;
  root->name = "ColorPoint_" + std::string(LevelData::ColorName(gate.color));
  root->tag = "ColorPoint";
  root->transform()->SetPosition(position);
  auto* trigger = root->AddComponent<BoxCollider>();
  trigger->SetSize({gate.width, GateTriggerHeight, GateTriggerDepth});
  // Half of 3.2 puts the centre at 1.6, so the sheet runs from the gate's position up to 3.2.
  trigger->SetCenter({0, GateTriggerHeight * 0.5f, 0});
  trigger->SetIsTrigger(true);
  auto* point = root->AddComponent<ColorPoint>();
  // Taken from the same ColorName call as the object's name, so the two agree.
  point->myColor = std::string(LevelData::ColorName(gate.color));
  point->myCollider = trigger;
  return root;
}
