#pragma once
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace sdk {

// The full-screen test ad the simulated network shows for an interstitial or a rewarded video: a
// canvas over everything with a title, a countdown, a "learn more" button and a close button that is
// there from the start. The network drives it in real time while the game is paused; the screen
// only reports what the player did.
class TestAdScreen {
 public:
  enum class Kind { Interstitial, Rewarded };
  static constexpr int kSortingOrder = 32000;  // above every canvas of the game and the banner

  TestAdScreen(Kind kind, const std::string& adUnitId, double seconds);
  ~TestAdScreen();  // hides the screen at once; its objects go at the next end of frame
  TestAdScreen(const TestAdScreen&) = delete;
  TestAdScreen& operator=(const TestAdScreen&) = delete;

  // Runs the countdown on by `realSeconds`; true on the call that takes it to zero.
  bool Advance(double realSeconds);
  double remainingSeconds() const { return remaining_; }
  bool finished() const { return remaining_ <= 0; }
  double secondsSinceFinished() const { return sinceFinished_; }

  // What the player pressed since last asked; each reads true once.
  bool TakeCloseRequest();
  bool TakeClick();

  Kind kind() const { return kind_; }
  engine::Canvas* canvas() const { return canvas_.get(); }
  engine::Button* closeButton() const { return close_.get(); }
  engine::Button* learnMoreButton() const { return learnMore_.get(); }
  engine::Text* countdownText() const { return countdown_.get(); }

 private:
  struct Presses {
    bool close = false;
    bool click = false;
  };
  void ShowCountdown();

  Kind kind_;
  double remaining_;
  double sinceFinished_ = 0;
  std::shared_ptr<Presses> presses_ = std::make_shared<Presses>();  // shared with the buttons' listeners
  engine::Ref<engine::Canvas> canvas_;
  engine::Ref<engine::Button> close_;
  engine::Ref<engine::Button> learnMore_;
  engine::Ref<engine::Text> countdown_;
};

}  // namespace sdk
