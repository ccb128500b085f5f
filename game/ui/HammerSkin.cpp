/*
 * Shows the equipped skin's model in one hammer holder and applies size and colour to it.
 * UpdateHammer sets hammerindex, and the colour methods reach the matching renderer through it, so
 * they affect the equipped model only. After a skin change the colour has to be applied again, as
 * UpdateHammer does not do it.
 */
#include "game/ui/HammerSkin.h"

#include "engine/tween/DOTween.h"
#include "game/core/EventManager.h"
#include "game/core/SavedData.h"
#include "game/player/CameraFollow.h"
#include "game/core/EventNames.h"

using namespace engine;

void HammerSkin::Start() {
  EventManager::StartListening(EventNames::UpdateHammer, Listener(this, &HammerSkin::UpdateHammer));
  UpdateHammer();
}

void HammerSkin::UpdateHammer() {
  hammerindex = SavedData::EquippedHammerOrDefault();
  // Has to run before the loop: an empty slot would leave no model to switch on.
  if (hammerMaker) hammerMaker->Provide(transform(), hammerindex, m_Hammers, m_Meshs);
  for (size_t i = 0; i < m_Hammers.size(); ++i)
    if (GameObject* model = m_Hammers[i].get()) model->SetActive(static_cast<int>(i) == hammerindex);
}

void HammerSkin::DoScale(const Vector3& size) {
  transform()->SetLocalScale(size);
  // The camera is told here only; DoScaleWithDotween changes the scale without it.
  if (CameraFollow* camera = CameraFollow::instance.get()) camera->UpdateCameraY(size);
}

void HammerSkin::DoScaleWithDotween(const Vector3& size) {
  // OutBack overshoots the target size briefly and then settles on it.
  transform()->DOScale(size, 0.2f).SetEase(Ease::OutBack);
}

Renderer* HammerSkin::EquippedRenderer() const {
  // A negative index turns into a huge unsigned value, so the one bounds check covers it as well.
  size_t i = static_cast<size_t>(hammerindex);
  return i < m_Meshs.size() ? m_Meshs[i].get() : nullptr;
}

void HammerSkin::UpdateMaterial(HammerColor color) {
  const std::vector<std::shared_ptr<Material>>* set = nullptr;
  switch (color) {
    case HammerColor::PINK: set = &m_MaterialPinks; break;
    case HammerColor::BLUE: set = &m_MaterialBlues; break;
    case HammerColor::YELLOW: set = &m_MaterialYellows; break;
  }
  size_t i = static_cast<size_t>(hammerindex);
  Renderer* r = EquippedRenderer();
  // With no renderer, or a set too short for this skin, the current material stays.
  if (r && set && i < set->size()) r->SetSharedMaterial((*set)[i]);
}

void HammerSkin::UpdateColor(const std::string& property, const Color& color) {
  if (Renderer* r = EquippedRenderer()) r->material()->SetColor(property, color);
}

void HammerSkin::UpdateColor(const Color& color) { UpdateColor("_Color", color); }

void HammerSkin::UpdateMultiColor(const std::shared_ptr<Material>& material) {
  if (Renderer* r = EquippedRenderer()) r->SetSharedMaterial(material);
}
