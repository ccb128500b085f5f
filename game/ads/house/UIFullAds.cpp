/*
 * Runs the full-screen panel around one timer: Show resets it and hides the close button, and
 * Update brings the button back once enough time has passed. Awake registers the panel with
 * OrlekGames first, and only an accepted panel binds its buttons and is kept across loads. Closing
 * hands control back to OrlekGames to stop this ad and request another.
 */
#include "game/ads/house/UIFullAds.h"

#include "engine/core/Objects.h"
#include "engine/core/Required.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "game/ads/house/OrlekGames.h"

namespace Orlek {

void UIFullAds::Awake() {
  OrlekGames* facade = OrlekGames::Agent();
  if (!facade) {
    engine::Log::Warning("UIFullAds made without OrlekGames: the full-screen house ad cannot show");
  } else if (!facade->SetFullAds(this)) {
    return;  // a panel from an earlier scene is in use; this object is gone
  }
  BindButtons();
  if (m_Content) m_Content->SetActive(false);
  engine::DontDestroyOnLoad(gameObject());
}

void UIFullAds::BindButtons() {
  using engine::Required;
  // The close button is held as an object because Show and Update switch the whole object on and
  // off; its Button is needed just for the click.
  if (engine::GameObject* close = Required::Get(m_ButtonClose, "UIFullAds", "m_ButtonClose")) {
    engine::Button* button = close->GetComponent<engine::Button>();
    if (Required::Get(button, "UIFullAds", "m_ButtonClose's Button"))
      button->onClick.AddListener(this, [this] { OnClose(); });
  }
  for (const engine::Ref<engine::Button>& link : m_LinkButtons)
    if (engine::Button* button = link.get()) button->onClick.AddListener(this, [this] { OnOpenLink(); });
}

void UIFullAds::Update() {
  // The timer also runs while the content is hidden, which is why Show must reset it. With frames
  // of 0.5 s, the sixth update after Show reaches 3 and reveals the button.
  m_ShowTime += engine::Time::deltaTime;
  if (m_ShowTime >= kCloseButtonSeconds && m_ButtonClose) m_ButtonClose->SetActive(true);
}

void UIFullAds::Show() {
  m_ShowTime = 0;
  if (m_Content) m_Content->SetActive(true);
  if (m_ButtonClose) m_ButtonClose->SetActive(false);
}

void UIFullAds::OnClose() {
  if (m_Content) m_Content->SetActive(false);
  if (OrlekGames* facade = OrlekGames::Agent()) {
    facade->StopFullAds();
    facade->RequestFullAds();
  }
}

void UIFullAds::OnOpenLink() {
  if (!m_StoreUrl.empty()) engine::Application::OpenURL(m_StoreUrl);
}

}  // namespace Orlek
