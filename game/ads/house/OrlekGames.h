#pragma once
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/ads/house/AppCrossData.h"

namespace Orlek {

class OrlekVideoAds;
class UIFloatAds;
class UIFullAds;

// The house-ad facade: owns the full-screen and the float ad players, drives them every frame and
// gives the rest of the game a few calls. One live facade survives scene loads; a later twin
// destroys its own object at once.
class OrlekGames : public engine::Behaviour {
 public:
  static inline engine::Ref<OrlekGames> instance;
  static OrlekGames* Agent() { return instance.get(); }

  int m_appID = 0;
  std::string m_FullAdsURL;
  std::string m_FloatAdsURL;
  engine::Ref<OrlekVideoAds> m_OrlekFloatAds;
  engine::Ref<OrlekVideoAds> m_OrlekFullAds;
  engine::Ref<UIFullAds> m_UIFullAds;
  engine::Ref<UIFloatAds> m_UIFloatAds;

  void Awake() override;
  void Update() override;

  void Init();
  void RequestFullAds();
  void RequestFloatAds();
  // Shows the full-screen house ad when its video is loaded and a full-screen panel exists.
  void ShowFullAds();
  void PlayFullAds();
  void PlayFloatAds();
  void StopFullAds();
  // Stops the float ad and asks for its next document.
  void StopFloatAds();
  bool IsLoadedFullAds() const;
  bool IsLoadedFloatAds() const;
  bool IsLoadedFullAdsConfig() const;
  bool IsLoadedFloatConfig() const;
  std::shared_ptr<AppCrossData> GetFullAdsAppCrossData() const;
  std::shared_ptr<AppCrossData> GetFloatAdsAppCrossData() const;
  void CloseFullAdsCallback() {}

  // The registered panel; when none is live, the first one found among the loaded objects.
  UIFullAds* FullAds();
  UIFloatAds* FloatAds();
  // A panel registers itself when it is made. While another live panel is registered the newcomer's
  // whole object is destroyed at once; false then.
  bool SetFullAds(UIFullAds* panel);
  bool SetFloatAds(UIFloatAds* panel);
};

}  // namespace Orlek
