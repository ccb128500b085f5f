#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

// Offers a freshly unlocked hammer skin for a rewarded video; skipping keeps it unlocked for the shop.
class PanelNewHammer : public engine::Behaviour {
 public:
  // Methods and sequences called by name (delayed calls, animation events, other components).
  static constexpr const char* kShowSkipButton = "ShowSkipButton";

  engine::Ref<engine::Image> m_ImageNewHammer;
  std::vector<std::shared_ptr<engine::Sprite>> m_HammerSprites;
  engine::Ref<engine::Button> m_ButtonSkip;
  engine::Ref<engine::Button> m_ButtonClaim;

  PanelNewHammer();
  void Awake() override;
  void OnEnable() override;

  void Setup(int id);
  void ShowSkipButton();
  void OnWatchToClaimHammer();
  void OnWatchSuccess();
  void OnClose();
  std::shared_ptr<engine::Sprite> GetHammerSprite(int id) const;

  int newHammerID() const { return m_NewHammerID; }

 private:
  int m_NewHammerID = -1;
};
