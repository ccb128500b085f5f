#pragma once
// `bellstrike --check-levels [--levels-dir D]`: loads every level file of a folder and checks it as
// the game does before it builds a level's scene (the loader's schema and ranges, then the design
// rules: a finale the track reaches, nothing outside the track or in the finale's way), and also
// the folder as a whole: level files named 1.json, 2.json, … without a hole, since each level's
// scene index is its number. Every problem is printed as "file: place: problem", then one line of
// summary. The exit status is 1 when any error is found; warnings are printed, but a level with
// only warnings still plays.
#include <iosfwd>
#include <optional>
#include <string>

namespace CLI {
class App;
}

class LevelCheckCommand {
 public:
  // Adds --check-levels and --levels-dir; a request sets `folder` to the folder to check (empty:
  // the game's own levels).
  static void AddOptions(CLI::App& cli, std::optional<std::string>& folder);
  // Checks `folder` (empty: the game's own), printing to `out`; returns the exit status.
  static int Run(const std::string& folder, std::ostream& out);
};
