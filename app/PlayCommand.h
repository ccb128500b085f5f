#pragma once
// `bellstrike --headless --play N`: the autopilot plays N level attempts in progression, from the
// main menu as a player starts (or from the level select's pick of --level K), and one JSON line per
// attempt goes to standard output:
//   {"level":7,"scene":"7","finale":"tester","result":"won","partners":14,"diamonds":9,
//    "strength":53,"cube":null,"game_seconds":21.4,"frames":1284}
// Runs on fixed 1/60 s frames with the seeded random generator, so the same seed, level files and
// options print the same bytes.
#include <iosfwd>

#include "app/Options.h"

class PlayCommand {
 public:
  explicit PlayCommand(const Options& options) : options_(options) {}
  // 0 when every attempt ended; 1 with a message on standard error when one got stuck.
  int Run(std::ostream& out);

  // Game seconds after which an attempt counts as stuck: no level takes anywhere near this long.
  static constexpr double kStuckSeconds = 600;

 private:
  Options options_;
};
