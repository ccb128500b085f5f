#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

// A panel with one button per level, in level order; a pick makes that level the current one.
class LevelSelect : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> panel;
  std::vector<engine::Ref<engine::Button>> m_Levels;
  engine::Ref<engine::Button> m_ButtonClose;  // hides the level select

  void Start() override;
  void SelectLevel(const std::string& level);
};
