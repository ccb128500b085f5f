/*
 * Wires the developer panel's three buttons to OrlekGames and polls it every frame for the status
 * text. OrlekGames::Agent() is looked up anew at each use and may be null, in which case a press
 * does nothing. The buttons only send requests; their outcome shows up through the poll in Update.
 */
#include "game/ads/house/TestAds.h"

#include "engine/core/Required.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "game/ads/house/OrlekGames.h"

namespace Orlek {

namespace {
constexpr engine::KeyCode kToggleKey = engine::KeyCode::F2;
}  // namespace

void TestAds::Awake() {
  if (engine::Button* b = engine::Required::Get(m_ButtonChangeAds, "TestAds", "m_ButtonChangeAds"))
    b->onClick.AddListener(this, [this] { OnChangeAds(); });
  if (engine::Button* b = engine::Required::Get(m_ButtonLoadFullAds, "TestAds", "m_ButtonLoadFullAds"))
    b->onClick.AddListener(this, [this] { OnLoadFullAds(); });
  if (engine::Button* b = engine::Required::Get(m_ButtonShowFullAds, "TestAds", "m_ButtonShowFullAds"))
    b->onClick.AddListener(this, [this] { OnShowFullAds(); });
}

void TestAds::Update() {
  if (engine::Application::developerKeys && engine::Input::GetKeyDown(kToggleKey)) TogglePanel();
  OrlekGames* facade = OrlekGames::Agent();
  // && binds tighter than ?:, so with no OrlekGames the text reads "Loading", the same as for an
  // ad still on its way.
  if (m_TextFullAdsStatus)
    m_TextFullAdsStatus->text = facade && facade->IsLoadedFullAds() ? "Ready" : "Loading";
}

void TestAds::OnChangeAds() {
  if (OrlekGames* facade = OrlekGames::Agent()) facade->RequestFloatAds();
}

void TestAds::OnLoadFullAds() {
  if (OrlekGames* facade = OrlekGames::Agent()) facade->RequestFullAds();
}

void TestAds::OnShowFullAds() {
  if (OrlekGames* facade = OrlekGames::Agent()) facade->ShowFullAds();
}

void TestAds::TogglePanel() {
  if (m_Panel) m_Panel->SetActive(!m_Panel->activeSelf());
}

}  // namespace Orlek
