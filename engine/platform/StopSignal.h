#pragma once
// SIGTERM and SIGINT ask the game to stop: the loops see the request at their next frame and end
// the way closing the window does, so the run's closing lines are written. A second signal of
// either kind ends the process at once, for a game that no longer reaches its loop.
namespace engine {

class StopSignal {
 public:
  static void Install();
  // The signal that asked to stop, or 0.
  static int received();
  static bool requested() { return received() != 0; }
  // "SIGTERM", "SIGINT" or "" for no signal.
  static const char* Name(int number);
};

}  // namespace engine
