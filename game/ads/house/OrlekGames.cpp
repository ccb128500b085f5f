/*
 * Keeps one house-ad object alive across scenes and forwards the game's calls to two players, one
 * for the full-screen ad and one for the float ad. Awake sets both up and requests their
 * documents, Update then ticks them, and the show, play and stop calls act on whatever has loaded
 * by then. Each player reference is tested before use, so a missing player makes a call do nothing
 * or answer false or null.
 */
#include "game/ads/house/OrlekGames.h"

#include "engine/core/Objects.h"
#include "engine/platform/Log.h"
#include "game/ads/house/OrlekVideoAds.h"
#include "game/ads/house/UIFloatAds.h"
#include "game/ads/house/UIFullAds.h"

namespace Orlek {

void OrlekGames::Awake() {
  if (instance && instance.get() != this) {
    // Returning right after this keeps the twin from replacing instance and from requesting the
    // documents a second time.
    engine::DestroyImmediate(gameObject());
    return;
  }
  instance = this;
  engine::DontDestroyOnLoad(gameObject());
  Init();
}

void OrlekGames::Init() {
  if (m_OrlekFullAds) m_OrlekFullAds->Init(m_FullAdsURL);
  if (m_OrlekFloatAds) m_OrlekFloatAds->Init(m_FloatAdsURL);
  // Requests come after Init because they read the URL that Init stores.
  if (m_OrlekFloatAds) m_OrlekFloatAds->RequestVideo();
  if (m_OrlekFullAds) m_OrlekFullAds->RequestVideo();
}

void OrlekGames::Update() {
  if (m_OrlekFullAds) m_OrlekFullAds->UpdateAds();
  if (m_OrlekFloatAds) m_OrlekFloatAds->UpdateAds();
}

void OrlekGames::RequestFullAds() {
  if (m_OrlekFullAds) m_OrlekFullAds->RequestVideo();
}

void OrlekGames::RequestFloatAds() {
  if (m_OrlekFloatAds) m_OrlekFloatAds->RequestVideo();
}

void OrlekGames::ShowFullAds() {
  OrlekVideoAds* full = m_OrlekFullAds.get();
  if (!full || !full->IsConfigLoaded || !full->IsVideoLoaded) return;
  UIFullAds* panel = FullAds();
  if (!panel) return;
  // Copied at each showing, since a newer document replaces m_AppCrossData; empty when the
  // document's store link was refused.
  panel->m_StoreUrl = full->m_AppCrossData ? full->m_AppCrossData->store_url : "";
  panel->Show();
  full->PlayVideoAds();
}

void OrlekGames::PlayFullAds() {
  if (m_OrlekFullAds) m_OrlekFullAds->PlayVideoAds();
}

void OrlekGames::PlayFloatAds() {
  if (m_OrlekFloatAds) m_OrlekFloatAds->PlayVideoAds();
}

void OrlekGames::StopFullAds() {
  if (m_OrlekFullAds) m_OrlekFullAds->StopVideoAds();
}

void OrlekGames::StopFloatAds() {
  if (!m_OrlekFloatAds) return;
  m_OrlekFloatAds->StopVideoAds();
  // Ignored while the capping time still runs; the present document and clip then stay.
  m_OrlekFloatAds->RequestVideo();
}

bool OrlekGames::IsLoadedFullAds() const { return m_OrlekFullAds && m_OrlekFullAds->IsVideoLoaded; }
bool OrlekGames::IsLoadedFloatAds() const { return m_OrlekFloatAds && m_OrlekFloatAds->IsVideoLoaded; }
bool OrlekGames::IsLoadedFullAdsConfig() const { return m_OrlekFullAds && m_OrlekFullAds->IsConfigLoaded; }
bool OrlekGames::IsLoadedFloatConfig() const { return m_OrlekFloatAds && m_OrlekFloatAds->IsConfigLoaded; }

std::shared_ptr<AppCrossData> OrlekGames::GetFullAdsAppCrossData() const {
  return m_OrlekFullAds ? m_OrlekFullAds->m_AppCrossData : nullptr;
}

std::shared_ptr<AppCrossData> OrlekGames::GetFloatAdsAppCrossData() const {
  return m_OrlekFloatAds ? m_OrlekFloatAds->m_AppCrossData : nullptr;
}

UIFullAds* OrlekGames::FullAds() {
  if (!m_UIFullAds) m_UIFullAds = engine::FindObjectOfType<UIFullAds>();
  return m_UIFullAds.get();
}

UIFloatAds* OrlekGames::FloatAds() {
  if (!m_UIFloatAds) m_UIFloatAds = engine::FindObjectOfType<UIFloatAds>();
  return m_UIFloatAds.get();
}

bool OrlekGames::SetFullAds(UIFullAds* panel) {
  // Registering the same panel again answers true. After false the caller must not touch the
  // panel, whose object is already destroyed.
  if (m_UIFullAds && m_UIFullAds.get() != panel) {
    engine::DestroyImmediate(panel->gameObject());
    return false;
  }
  m_UIFullAds = panel;
  return true;
}

bool OrlekGames::SetFloatAds(UIFloatAds* panel) {
  if (m_UIFloatAds && m_UIFloatAds.get() != panel) {
    engine::DestroyImmediate(panel->gameObject());
    return false;
  }
  m_UIFloatAds = panel;
  return true;
}

}  // namespace Orlek
