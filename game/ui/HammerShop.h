#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

class UIItemHammer;

// The hammer shop panel: one item per skin in shop order, laid out again whenever it is shown and
// after every purchase.
class HammerShop : public engine::Behaviour {
 public:
  static constexpr int Price = 2000;

  std::vector<std::shared_ptr<engine::Sprite>> m_HammerSprites;
  std::vector<engine::Ref<UIItemHammer>> m_UIHammers;
  engine::Ref<engine::Button> m_ButtonClose;  // hides the shop

  void Awake() override;
  void OnEnable() override;

  void Setup();
  std::shared_ptr<engine::Sprite> GetHammerSprite(int id) const;
};
