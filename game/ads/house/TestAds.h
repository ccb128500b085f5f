#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Orlek {

class UIFloatAds;
class UIFullAds;

// The developer panel for the house ads: shows whether the full-screen ad is loaded and has buttons
// to ask for a new float ad, load the full-screen one and show it. It sits on an object that stays
// active; its visible part, m_Panel, is opened and closed with the F2 key (or at start with
// --test-ads).
class TestAds : public engine::Behaviour {
 public:
  engine::Ref<UIFloatAds> m_UIFloatAds;
  engine::Ref<UIFullAds> m_UIFullAds;
  engine::Ref<engine::Text> m_TextFullAdsStatus;
  engine::Ref<engine::GameObject> m_Panel;
  // Bound to OnChangeAds, OnLoadFullAds and OnShowFullAds.
  engine::Ref<engine::Button> m_ButtonChangeAds;
  engine::Ref<engine::Button> m_ButtonLoadFullAds;
  engine::Ref<engine::Button> m_ButtonShowFullAds;

  void Awake() override;
  void Update() override;
  void OnChangeAds();
  void OnLoadFullAds();
  void OnShowFullAds();
  void TogglePanel();
};

}  // namespace Orlek
