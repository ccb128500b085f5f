#pragma once
#include <string>

// What the command line asked for.
struct Options {
  bool headless = false;
  long frames = -1;  // headless: stop after this many frames (-1: run until the game quits)
  std::string dataDir;
  unsigned seed = 1;
  bool testAds = false;  // open the house-ads developer panel at start
};
