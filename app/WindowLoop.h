#pragma once
#include "app/Options.h"

// Plays the game in a desktop window: 540x960 to start, resizable, at the game's target frame rate
// (60 when it sets none), with sound when there is a device. The game pauses while the window is in
// the background or minimised, its sounds with it, and resumes where it stood.
class WindowLoop {
 public:
  explicit WindowLoop(const Options& options) : options_(options) {}
  // 0 when the window is closed; 1 when none could be opened.
  int Run();

  static constexpr int kWidth = 540, kHeight = 960;

 private:
  Options options_;
};
