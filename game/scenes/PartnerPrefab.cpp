/*
 * Dresses a partner model for play: names and tags it, gives it a trigger, and fills its Enemy
 * with the colour materials and the model's hammer parts.
 */
#include "game/scenes/PartnerPrefab.h"

#include "engine/physics/BoxCollider.h"
#include "game/art/MaterialLibrary.h"
#include "game/art/PartnerModel.h"
#include "game/core/SavedData.h"
#include "game/level/Enemy.h"

using namespace engine;

GameObject* PartnerPrefab::Build(const MaterialLibrary& materials, HammerColor color,
                                 const Vector3& position) {
  PartnerParts parts = PartnerModel::Build(nullptr, materials, color, SavedData::EquippedHammerOrDefault());
  GameObject* partner = parts.root;
  partner->name = "Enemy";
  partner->tag = "Enemy";
  partner->transform()->SetPosition(position);

  auto* trigger = partner->AddComponent<BoxCollider>();
  trigger->SetSize(TriggerSize);
  // Raised by half its height, the box runs from 0 to 2 above the partner's position.
  trigger->SetCenter({0, TriggerSize.y * 0.5f, 0});
  trigger->SetIsTrigger(true);

  auto* enemy = partner->AddComponent<Enemy>();
  enemy->m_Color = color;
  // The order fixes the indices in m_Materials: 0 yellow, 1 blue, 2 pink.
  for (HammerColor c : {HammerColor::YELLOW, HammerColor::BLUE, HammerColor::PINK})
    enemy->m_Materials.push_back(materials.PartnerBody(c));
  enemy->m_MaterialsPink = materials.Partners(HammerColor::PINK);
  // The blue materials go into the list named green.
  enemy->m_MaterialsGreen = materials.Partners(HammerColor::BLUE);
  enemy->m_MaterialsYellow = materials.Partners(HammerColor::YELLOW);
  // Entry i of both lists belongs to the same hammer. The loop counts models, so renderers must be
  // at least as long.
  for (size_t i = 0; i < parts.hammers.models.size(); ++i) {
    enemy->m_Hammers.emplace_back(parts.hammers.models[i]);
    enemy->m_Meshs.emplace_back(parts.hammers.renderers[i]);
  }
  enemy->hammerMaker = parts.hammers.maker;
  enemy->hammerHolder = parts.hammers.holder->transform();
  return partner;
}
