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
  std::string goal = "win";  // what the autopilot plays for: win, lose, revive or shop
  bool testAds = false;  // open the house-ads developer panel at start
  // --play: level attempts for the autopilot, and --level when it picks where to begin.
  int play = 0;
  bool playRequested = false;
  std::optional<int> playLevel;
  // The window: --fullscreen or --windowed over the remembered choice, and --size WxH (also the
  // screenshot's size, with the play area centred in it).
  bool fullScreen = false;
  bool windowed = false;
  std::string size;
  bool dev = false;  // --dev: the developer keys (Delete, R, F2) work
};

// "WxH" as two sizes of 1 to 16384 pixels; false for anything else.
inline bool ParseSize(const std::string& text, int& width, int& height) {
  const size_t x = text.find_first_of("xX");
  if (x == std::string::npos || x == 0 || x + 1 >= text.size() || x > 5 || text.size() - x - 1 > 5) return false;
  for (size_t i = 0; i < text.size(); ++i)
    if (i != x && (text[i] < '0' || text[i] > '9')) return false;
  width = std::stoi(text.substr(0, x));
  height = std::stoi(text.substr(x + 1));
  return width >= 1 && height >= 1 && width <= 16384 && height <= 16384;
}
