/*
 * Dresses a partner in the equipped hammer skin and its own colour. Start adds it to the game
 * master's partners, then UpdateHammer picks the skin, shows that hammer and calls SettingMyColor,
 * which takes myColor and the object's name from the material on show. The delayed call repeats
 * only the colouring, 0.2 seconds later.
 */
#include "game/level/Enemy.h"

#include "engine/core/Required.h"
#include "engine/platform/Log.h"
#include "game/core/GameMaster.h"
#include "game/core/SavedData.h"

using namespace engine;

Enemy::Enemy() { RegisterMethod(kSettingMyColor, [this] { SettingMyColor(); }); }

void Enemy::Start() {
  gm = engine::Required::Get(GameMaster::instance.get(), "Enemy", "GameMaster::instance");
  if (gm) gm->partners.emplace_back(this);
  Invoke(kSettingMyColor, 0.2f);
  UpdateHammer();  // the colour name is valid from the first frame: the level master sorts by it
}

void Enemy::UpdateHammer() {
  selectedHammer = SavedData::EquippedHammerOrDefault();
  // Must come before the loop and SettingMyColor, which read the slots it may fill.
  if (hammerMaker) hammerMaker->Provide(hammerHolder.get(), selectedHammer, m_Hammers, m_Meshs);
  for (size_t i = 0; i < m_Hammers.size(); ++i)
    if (GameObject* hammer = m_Hammers[i].get()) hammer->SetActive(static_cast<int>(i) == selectedHammer);
  SettingMyColor();
}

void Enemy::SettingMyColor() {
  // A negative index becomes a huge size_t, so the bound check on m_Meshs catches it too.
  size_t i = static_cast<size_t>(selectedHammer);
  const std::vector<std::shared_ptr<Material>>* set = nullptr;
  const char* colorName = nullptr;
  switch (m_Color) {
    case HammerColor::YELLOW: set = &m_MaterialsYellow; colorName = "Yellow"; break;
    case HammerColor::BLUE: set = &m_MaterialsGreen; colorName = "Green"; break;
    case HammerColor::PINK: set = &m_MaterialsPink; colorName = "Pink"; break;
  }
  Renderer* mesh = i < m_Meshs.size() ? m_Meshs[i].get() : nullptr;
  if (!mesh) {
    // A level built without this skin's model must not take the game down.
    Log::Error("Partner " + gameObject()->name + " has no model for hammer " + std::to_string(selectedHammer));
    return;
  }
  // With no material for this skin, the mesh and myColorName stay as they were, while myColor and
  // the object's name still follow the material shown.
  if (set && colorName && i < set->size()) {
    mesh->SetSharedMaterial((*set)[i]);
    myColorName = colorName;
  }
  std::shared_ptr<Material> shown = mesh->sharedMaterial();
  if (!shown) return;
  myColor = shown->color();
  gameObject()->name = "Enemy_" + shown->name;
}

void Enemy::Deactivate() { gameObject()->SetActive(false); }
