#pragma once
#include "app/Options.h"

// `--screenshot FILE`: plays level K headless on fixed 1/60 s frames up to the asked game time, then
// draws that frame offscreen (EGL, no display needed) and writes it as a PNG of the window's size.
// It plays as a new player, with progress kept in memory, so the saved game is never touched.
class ScreenshotRun {
 public:
  explicit ScreenshotRun(const Options& options) : options_(options) {}
  // 0 when the PNG was written; 1 with a message on standard error otherwise.
  int Run();

  static constexpr int kWidth = 540, kHeight = 960;

 private:
  Options options_;
};
