#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/math/Color.h"
#include "game/ui/HammerColor.h"
#include "game/ui/HammerModelMaker.h"

class GameMaster;

// A partner: a small figure in one of the three colours carrying the equipped hammer skin.
class Enemy : public engine::Behaviour {
 public:
  // Methods and sequences called by name (delayed calls, animation events, other components).
  static constexpr const char* kSettingMyColor = "SettingMyColor";

  HammerColor m_Color = HammerColor::PINK;
  std::vector<std::shared_ptr<engine::Material>> m_Materials;
  std::vector<std::shared_ptr<engine::Material>> m_MaterialsPink;
  std::vector<std::shared_ptr<engine::Material>> m_MaterialsGreen;
  std::vector<std::shared_ptr<engine::Material>> m_MaterialsYellow;
  engine::Color myColor;
  std::string myColorName;  // empty until the colour is first set
  std::vector<engine::Ref<engine::Renderer>> m_Meshs;
  std::vector<engine::Ref<engine::GameObject>> m_Hammers;
  // A partner is built with the equipped skin's model only; these build another skin's model into
  // the hand the first time a skin change shows it. Without a maker every slot must be filled.
  std::shared_ptr<const HammerModelMaker> hammerMaker;
  engine::Ref<engine::Transform> hammerHolder;

  Enemy();
  void Start() override;
  void UpdateHammer();
  void SettingMyColor();
  void Deactivate();

 private:
  engine::Ref<GameMaster> gm;
  int selectedHammer = 0;
};
