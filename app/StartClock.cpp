/*
 * Measures start-up on the steady clock, which changes to the system time cannot shift, and logs
 * the first frame's time just once.
 */
#include "app/StartClock.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "engine/platform/Log.h"

namespace {

struct StartState {
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  bool told = false;
};

// Built on first use, so without an earlier Mark the time counts from the first call made here.
StartState& State() {
  static StartState state;
  return state;
}

}  // namespace

void StartClock::Mark() { State().start = std::chrono::steady_clock::now(); }

double StartClock::Milliseconds() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - State().start).count();
}

void StartClock::FirstFrameDone() {
  if (State().told) return;
  State().told = true;
  char ms[32];
  std::snprintf(ms, sizeof ms, "%.0f", Milliseconds());
  engine::Log::Info(std::string("first frame after ") + ms + " ms");
}
