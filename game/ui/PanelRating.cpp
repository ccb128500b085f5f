/*
 * Turns each answer to the rating prompt into a stored number: 2 for a high star, 1 for a low one,
 * 0 for later. UIManager shows the prompt only while that number is 0, so postponing lets it
 * return.
 */
#include "game/ui/PanelRating.h"

#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "game/core/SavedData.h"
#include "game/ui/Haptics.h"

using namespace engine;

namespace {

// With no saved data alive the answer is dropped, yet the panel still closes.
void StoreRating(int value) {
  if (SavedData* saved = SavedData::instance.get()) saved->SetRatingStatus(value);
}

}  // namespace

void PanelRating::Start() {
  if (Button* b = m_BtnHigh.get()) b->onClick.AddListener(this, [this] { HighStar(); });
  if (Button* b = m_BtnLow.get()) b->onClick.AddListener(this, [this] { LowStar(); });
  if (Button* b = m_BtnLater.get()) b->onClick.AddListener(this, [this] { Later(); });
}

void PanelRating::HighStar() {
  Haptics::Click();
  StoreRating(2);
  Application::OpenURL(Settings::GetString("links.storeUrl"));
  Log::Info(Application::productName());
  OnClose();
}

void PanelRating::LowStar() {
  Haptics::Click();
  StoreRating(1);
  OnClose();
}

void PanelRating::Later() {
  Haptics::Click();
  StoreRating(0);
  OnClose();
}

void PanelRating::OnClose() { gameObject()->SetActive(false); }
