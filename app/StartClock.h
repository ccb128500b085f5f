#pragma once
// How long the program took from its start to its first frame, said once in the log: the start-up
// benchmark reads that line, and a player's log shows when a start got slow.
class StartClock {
 public:
  static void Mark();  // the start: the first thing main does
  static double Milliseconds();  // since Mark
  // Logs "first frame after N ms" the first time it is called.
  static void FirstFrameDone();
};
