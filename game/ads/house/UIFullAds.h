#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/ads/house/AppCrossData.h"

namespace Orlek {

// The full-screen house ad that stands in for a missing interstitial: shown over everything, its
// close button appears 3 s after it was shown, a tap on it opens the promoted app's store page.
// One panel for the whole run; a later twin destroys its own object.
class UIFullAds : public engine::Behaviour {
 public:
  static constexpr float kCloseButtonSeconds = 3;

  engine::Ref<engine::GameObject> m_ButtonClose;  // its Button is bound to OnClose
  engine::Ref<engine::GameObject> m_Content;
  std::vector<engine::Ref<engine::Button>> m_LinkButtons;  // the tap targets, bound to OnOpenLink
  float m_ShowTime = 0;
  std::string m_StoreUrl;

  void Setup(const AppCrossData& data) { m_StoreUrl = data.store_url; }
  void Show();
  // Bound to the close button: hides the panel, stops the video and asks for the next ad.
  void OnClose();
  // Bound to the panel's tap target.
  void OnOpenLink();

  void Awake() override;
  void Update() override;

 private:
  void BindButtons();
};

}  // namespace Orlek
