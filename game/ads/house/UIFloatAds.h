#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/house/AppCrossData.h"

namespace Orlek {

// The small house-ad panel on a game screen: the float ad's video in a loop with the promoted app's
// name, a loading icon spinning until the video plays, and a tap target for the store page.
class UIFloatAds : public engine::Behaviour {
 public:
  // Methods and sequences called by name (delayed calls, animation events, other components).
  static constexpr const char* kLoadFloatAds = "LoadFloatAds";
  static constexpr const char* kPlayVideoAds = "PlayVideoAds";

  static constexpr float kRetrySeconds = 5;

  UIFloatAds();

  engine::Ref<engine::GameObject> m_Content;
  engine::Ref<engine::Text> m_TextName;
  engine::Ref<engine::GameObject> m_ImageAds;
  engine::Ref<engine::Transform> m_LoadingIcon;
  engine::Ref<engine::Button> m_ButtonOpenApp;  // the tap target, bound to OnOpenApp
  std::string m_StoreUrl;
  bool IsLoadedVideo = false;

  void Setup(const AppCrossData& data);
  // Each retries itself by name every 5 s until the float ad's document, or its video, is ready.
  void LoadFloatAds();
  void PlayVideoAds();
  // Bound to the panel's tap target.
  void OnOpenApp();

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
};

}  // namespace Orlek
