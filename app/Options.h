#pragma once
#include <optional>
#include <string>

// What the command line asked for.
struct Options {
  bool headless = false;
  long frames = -1;  // headless: stop after this many frames (-1: run until the game quits)
  std::string dataDir;   // --data-dir: every user file in this one folder
  std::string dataRoot;  // --data-root: the game's own data (levels, settings defaults)
  unsigned seed = 1;
  std::optional<std::string> checkLevels;  // --check-levels: the folder of level files to check
  // --screenshot: the PNG to write, the level and its game time in seconds.
  std::string screenshot;
  int level = 1;
  double at = 0;
  // The autopilot's timing at the strength tester: perfect, great, bad or mixed.
  std::string skill = "perfect";
  std::string goal = "win";  // what the autopilot plays for: win, lose or shop
  bool testAds = false;  // open the house-ads developer panel at start
  // --play: level attempts for the autopilot, and --level when it picks where to begin.
  int play = 0;
  bool playRequested = false;
  std::optional<int> playLevel;
};
