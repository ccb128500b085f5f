/*
 * Shows the float ad once OrlekGames has both its document and its video, asking again through two
 * delayed calls. Awake claims the panel, and each enabling starts both loops afresh: LoadFloatAds
 * fills in the title and store link, PlayVideoAds starts the video and swaps the spinner for the
 * picture. The loops end independently, and OnDisable stops them together with the ad.
 */
#include "game/ads/house/UIFloatAds.h"

#include "engine/core/Required.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "game/ads/house/OrlekGames.h"
#include "game/ads/house/OrlekVideoAds.h"

namespace Orlek {

UIFloatAds::UIFloatAds() {
  // Invoke finds its target by name, so both methods are registered in the constructor, before a
  // retry can be scheduled.
  RegisterMethod(kLoadFloatAds, [this] { LoadFloatAds(); });
  RegisterMethod(kPlayVideoAds, [this] { PlayVideoAds(); });
}

void UIFloatAds::Awake() {
  OrlekGames* facade = OrlekGames::Agent();
  if (!facade) {
    engine::Log::Warning("UIFloatAds made without OrlekGames: the float house ad cannot show");
  } else if (!facade->SetFloatAds(this)) {
    return;  // another float panel is live; this object is gone
  }
  if (engine::Button* open = engine::Required::Get(m_ButtonOpenApp, "UIFloatAds", "m_ButtonOpenApp"))
    open->onClick.AddListener(this, [this] { OnOpenApp(); });
  if (m_Content) m_Content->SetActive(false);
}

void UIFloatAds::OnEnable() {
  // OnDisable stopped the video, so a panel shown again goes back to the spinner and has to start
  // playback anew.
  IsLoadedVideo = false;
  if (m_LoadingIcon) m_LoadingIcon->gameObject()->SetActive(true);
  if (m_ImageAds) m_ImageAds->SetActive(false);
  if (!OrlekGames::Agent()) return;
  LoadFloatAds();
  PlayVideoAds();
}

void UIFloatAds::Setup(const AppCrossData& data) {
  if (m_TextName) m_TextName->text = data.adTitle;
  m_StoreUrl = data.store_url;
}

void UIFloatAds::LoadFloatAds() {
  OrlekGames* facade = OrlekGames::Agent();
  if (!facade) return;
  if (facade->IsLoadedFloatConfig()) {
    // A loaded document ends this loop even if it yields no data; title and link then keep their
    // former values.
    if (auto data = facade->GetFloatAdsAppCrossData()) Setup(*data);
  } else {
    Invoke(kLoadFloatAds, kRetrySeconds);
  }
}

void UIFloatAds::PlayVideoAds() {
  OrlekGames* facade = OrlekGames::Agent();
  if (!facade) return;
  if (facade->IsLoadedFloatConfig() && facade->IsLoadedFloatAds()) {
    facade->PlayFloatAds();
    IsLoadedVideo = true;
    if (m_LoadingIcon) m_LoadingIcon->gameObject()->SetActive(false);
    if (m_ImageAds) m_ImageAds->SetActive(true);
    if (m_Content) m_Content->SetActive(true);
  } else {
    // The content stays hidden between tries; the one that finds document and video ready reveals
    // it and schedules no other.
    Invoke(kPlayVideoAds, kRetrySeconds);
    if (m_Content) m_Content->SetActive(false);
  }
}

void UIFloatAds::Update() {
  if (IsLoadedVideo || !m_LoadingIcon) return;
  // Turned about the axis pointing from the screen towards the viewer: clockwise, one turn a second.
  const engine::Quaternion turn =
      engine::Rotation::AngleAxis(engine::Time::deltaTime * 360.0f, engine::Vectors::back);
  // The turn is scaled by frame time, so speed does not depend on frame rate: a frame of 1/60 s
  // adds 6 degrees.
  m_LoadingIcon->SetRotation(turn * m_LoadingIcon->rotation());
}

void UIFloatAds::OnDisable() {
  // A hidden panel stops retrying, so it never starts the ad (and tracks "start") while out of sight.
  CancelInvoke();
  if (OrlekGames* facade = OrlekGames::Agent()) facade->StopFloatAds();
}

void UIFloatAds::OnOpenApp() {
  if (!m_StoreUrl.empty()) engine::Application::OpenURL(m_StoreUrl);
}

}  // namespace Orlek
