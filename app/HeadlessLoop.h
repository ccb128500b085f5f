#pragma once
#include "app/Options.h"

// Runs the game without a window or sound device, on fixed 1/60 s frames, so a run is reproducible.
class HeadlessLoop {
 public:
  explicit HeadlessLoop(const Options& options) : options_(options) {}
  int Run();

 private:
  Options options_;
};
