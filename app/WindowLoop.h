#pragma once
#include "app/Options.h"

// Plays the game in a desktop window: of the remembered place and size (else a portrait window that
// fits the monitor), resizable to any shape, windowed or fullscreen, at the game's target frame rate
// (60 when it sets none), with sound when there is a device. The game pauses while the window is in
// the background or minimised, its sounds with it, and the pause menu then waits for the player.
class WindowLoop {
 public:
  explicit WindowLoop(const Options& options) : options_(options) {}
  // 0 when the window is closed; 1 when none could be opened.
  int Run();

 private:
  Options options_;
};
