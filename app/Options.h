#pragma once
#include <string>

// What the command line asked for.
struct Options {
  bool headless = false;
  long frames = -1;  // headless: stop after this many frames (-1: run until the game quits)
  std::string dataDir;
  unsigned seed = 1;
  // --screenshot: the PNG to write, the level, its game time in seconds and the player's skill
  // (0..1, kept for the autopilot; unused until it exists).
  std::string screenshot;
  int level = 1;
  double at = 0;
  float skill = 1;
};
