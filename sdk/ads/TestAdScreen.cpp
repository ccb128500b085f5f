/*
 * Builds a full-screen ad from overlay canvas widgets, then leaves its owner to drive it. The
 * constructor creates all the widgets. After that, Advance counts real seconds down and rewrites
 * the countdown text. The button listeners only set flags in a shared block, and a press waits
 * there until TakeCloseRequest or TakeClick reads and clears it.
 */
#include "sdk/ads/TestAdScreen.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Objects.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "sdk/ads/AdUiParts.h"

namespace sdk {

using namespace engine;

TestAdScreen::TestAdScreen(Kind kind, const std::string& adUnitId, double seconds)
    : kind_(kind), remaining_(std::max(0.0, seconds)) {
  bool rewarded = kind == Kind::Rewarded;
  Canvas* canvas = AdUiParts::OverlayCanvas(rewarded ? "TestRewardedAd" : "TestInterstitialAd", kSortingOrder);
  canvas_ = canvas;
  // The backdrop takes every press that misses the buttons, so nothing of the game below reacts.
  AdUiParts::Panel(AdUiParts::Stretched("Backdrop", canvas), Color::FromBytes(18, 20, 32), true);
  AdUiParts::Label(AdUiParts::Element("Title", canvas, {0.5f, 1}, {0.5f, 1}, {0, -260}, {1000, 140}),
                   rewarded ? "Test rewarded video" : "Test interstitial", 80);
  AdUiParts::Label(AdUiParts::Element("AdUnit", canvas, {0.5f, 1}, {0.5f, 1}, {0, -400}, {1000, 80}),
                   "Ad unit " + adUnitId, 40, Color::FromBytes(170, 175, 190));
  countdown_ = AdUiParts::Label(AdUiParts::Element("Countdown", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1000, 200}),
                                "", 96);
  Button* learnMore = AdUiParts::ButtonWithLabel(
      AdUiParts::Element("LearnMore", canvas, {0.5f, 0}, {0.5f, 0}, {0, 260}, {600, 160}),
      Color::FromBytes(40, 120, 220), "Learn more", 56);
  Button* close = AdUiParts::ButtonWithLabel(
      AdUiParts::Element("Close", canvas, {1, 1}, {1, 1}, {-40, -40}, {150, 150}), Color::FromBytes(60, 60, 70),
      "X", 72);
  // The listeners hold the shared block and not `this`: the buttons live on until the end of the
  // frame, after the screen object is gone, and a late press must still write to live memory.
  std::shared_ptr<Presses> presses = presses_;
  learnMore->onClick.AddListener([presses] { presses->click = true; });
  close->onClick.AddListener([presses] { presses->close = true; });
  learnMore_ = learnMore;
  close_ = close;
  ShowCountdown();
}

TestAdScreen::~TestAdScreen() {
  if (!canvas_ || !World::HasCurrent()) return;
  GameObject* root = canvas_->gameObject();
  root->SetActive(false);  // a paused world runs no end of frame, so it must stop drawing now
  Destroy(root);
}

bool TestAdScreen::Advance(double realSeconds) {
  // Time past zero within one step is not carried over: with 0.2 left, a step of 0.5 stops at 0
  // and sinceFinished_ stays 0 until the next call. A screen made with 0 seconds is finished from
  // the start, so this never returns true for it.
  if (finished()) {
    sinceFinished_ += realSeconds;
    return false;
  }
  remaining_ -= realSeconds;
  if (remaining_ <= 1e-9) remaining_ = 0;
  ShowCountdown();
  return finished();
}

// With 2.1 seconds left the text says 3; with 2.0000004 it says 2, because the margin brings the
// value below 2 before rounding up.
void TestAdScreen::ShowCountdown() {
  Text* text = countdown_.get();
  if (!text) return;
  bool rewarded = kind_ == Kind::Rewarded;
  if (finished()) {
    text->text = rewarded ? "Reward earned" : "Ad finished";
    return;
  }
  // Whole seconds left, rounded up; the margin keeps summed frame times from showing one too many.
  std::string seconds = std::to_string(static_cast<long long>(std::ceil(remaining_ - 1e-6)));
  text->text = (rewarded ? "Reward in " : "Ad ends in ") + seconds;
}

bool TestAdScreen::TakeCloseRequest() { return std::exchange(presses_->close, false); }
bool TestAdScreen::TakeClick() { return std::exchange(presses_->click, false); }

}  // namespace sdk
