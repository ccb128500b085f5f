#pragma once
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/World.h"
#include "tests/support/ProcessState.h"

// The one fixture for tests that run a real world: fixed frames (1/60 s unless a suite sets
// `frameSeconds`, say to 1/64 s, exact in binary), running until a condition holds, and
// process-wide state reset around every test.
class WorldFixture : public ::testing::Test {
 protected:
  static constexpr double kFrameSeconds = 1.0 / 60.0;

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(frameSeconds);
  }
  void Seconds(double s) { Frames(static_cast<int>(s / frameSeconds + 0.5)); }
  // Runs frames, at least one and at most `limit`, until `done` holds after one; false if never.
  bool RunUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
      world.Frame(frameSeconds);
      if (done()) return true;
    }
    return false;
  }

 private:
  // Before the world and after it: made first, so it is destroyed last.
  struct ResetAround {
    ResetAround() { ProcessState::ResetAll(); }
    ~ResetAround() { ProcessState::ResetAll(); }
  } resetAround_;

 protected:
  engine::World world;
  double frameSeconds = kFrameSeconds;
};
