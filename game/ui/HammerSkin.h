#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/math/Color.h"
#include "engine/math/Types.h"
#include "game/ui/HammerColor.h"
#include "game/ui/HammerModelMaker.h"

// One of the hero's two hammer holders: one model per skin, showing the equipped one in the hero's
// colour and at the hero's size.
class HammerSkin : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> m_Hammers;
  std::vector<engine::Ref<engine::Renderer>> m_Meshs;
  std::vector<std::shared_ptr<engine::Material>> m_MaterialPinks;
  std::vector<std::shared_ptr<engine::Material>> m_MaterialBlues;
  std::vector<std::shared_ptr<engine::Material>> m_MaterialYellows;
  engine::Ref<engine::Transform> m_TargetPoint;
  // Builds a skin's model under the holder the first time it is shown; without one every slot of
  // m_Hammers and m_Meshs must be filled.
  std::shared_ptr<const HammerModelMaker> hammerMaker;

  void Start() override;
  void UpdateHammer();
  void DoScale(const engine::Vector3& size);
  void DoScaleWithDotween(const engine::Vector3& size);
  void UpdateMaterial(HammerColor color);
  void UpdateColor(const std::string& property, const engine::Color& color);
  void UpdateColor(const engine::Color& color);
  void UpdateMultiColor(const std::shared_ptr<engine::Material>& material);

  int equippedIndex() const { return hammerindex; }

 private:
  engine::Renderer* EquippedRenderer() const;
  int hammerindex = 0;
};
