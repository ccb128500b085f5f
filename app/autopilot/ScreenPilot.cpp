#include "app/autopilot/ScreenPilot.h"

#include "engine/core/Objects.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/ads/house/UIFullAds.h"

using namespace engine;

namespace {

// What a keen player presses, most urgent first. An ad covers everything and is closed once done.
const char* const kWanted[] = {"Close",       "Later",        "ClaimButton", "SkipButton", "ReviveButton",
                               "RetryButton2", "NextButton", "NextButtonNoAds", "RetryButton"};
constexpr int kReadingFrames = 30;     // half a second to take in a new screen
constexpr int kLingeringFrames = 240;  // four seconds on the failed panel when playing to lose

// The full-screen house ad that stands in for a missing interstitial has no countdown: its close
// button appears after a few seconds, and a player closes the ad as soon as it is there.
bool ClosesAHouseAd(const Button& button) {
  for (const Transform* t = button.transform(); t; t = t->parent())
    if (t->gameObject()->GetComponent<Orlek::UIFullAds>()) return true;
  return false;
}

}  // namespace

Button* ScreenPilot::Live(const std::string& name) {
  EventSystem* events = World::Current().Find<EventSystem>();
  if (!events) return nullptr;
  for (const Ref<Button>& ref : events->liveButtons())
    if (Button* b = ref.get(); b && b->interactable && b->gameObject()->name == name) return b;
  return nullptr;
}

Button* ScreenPilot::OnTop(const std::string& name) {
  EventSystem* events = World::Current().Find<EventSystem>();
  if (!events) return nullptr;
  for (const Ref<Button>& ref : events->liveButtons())
    if (Button* b = ref.get(); b && b->interactable && b->gameObject()->name == name)
      if (events->ButtonAt(b->ScreenCenter()) == b) return b;
  return nullptr;
}

bool ScreenPilot::AdFinished() {
  if (!countdown_) {
    GameObject* countdown = FindGameObject("Countdown");
    countdown_ = countdown ? countdown->GetComponent<Text>() : nullptr;
  }
  Text* text = countdown_.get();
  return text && (text->text == "Reward earned" || text->text == "Ad finished");
}

bool ScreenPilot::Step() {
  for (const char* name : kWanted) {
    if (toLose_ && std::string(name) == "ReviveButton") continue;
    Button* button = OnTop(name);
    if (!button) continue;
    if (seen_.get() != button) {
      seen_ = button;
      readFrames_ = 0;
      countdown_ = nullptr;
    }
    if (std::string(name) == "Close" && !ClosesAHouseAd(*button) && !AdFinished()) return true;
    // Playing to lose, it looks at the failed panel a while before it declines the revive.
    const bool retry = std::string(name) == "RetryButton" || std::string(name) == "RetryButton2";
    if (++readFrames_ == (toLose_ && retry ? kLingeringFrames : kReadingFrames)) {
      input_.Tap(button->ScreenCenter());
      if (std::string(name) == "ReviveButton") ++revivesTaken_;
    }
    return true;
  }
  seen_ = nullptr;
  readFrames_ = 0;
  return false;
}

void ScreenPilot::Forget() {
  seen_ = nullptr;
  readFrames_ = 0;
  revivesTaken_ = 0;
}
