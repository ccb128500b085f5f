#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

// The rating prompt: a high star opens the app's store page, a low star or later just close it.
// The stored answer decides whether it comes back.
class PanelRating : public engine::Behaviour {
 public:
  engine::Ref<engine::Button> m_BtnLow;
  engine::Ref<engine::Button> m_BtnHigh;
  engine::Ref<engine::Button> m_BtnLater;

  void Start() override;

  void HighStar();
  void LowStar();
  void Later();
  void OnClose();
};
