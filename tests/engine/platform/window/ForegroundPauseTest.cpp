/*
 * Feeds a ForegroundPause the window's state by hand, true for foreground and false for
 * background, then runs world frames and reads the global Time clocks. The second test sets
 * another pause reason on the same world to show that coming back clears only the background one.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/window/ForegroundPause.h"

using namespace engine;

namespace {

TEST(ForegroundPause, BackgroundStopsGameTimeAndComingBackResumesWithoutAJump) {
  World world;
  ForegroundPause pause(world);
  pause.Update(true);
  world.Frame(1.0 / 60.0);
  const double before = Time::timeAsDouble;
  const double unscaledBefore = Time::unscaledTimeAsDouble;

  pause.Update(false);
  EXPECT_TRUE(pause.inBackground());
  EXPECT_TRUE(world.isPaused());
  for (int i = 0; i < 5; ++i) world.Frame(0.25);  // a long time away
  EXPECT_EQ(Time::timeAsDouble, before);
  EXPECT_EQ(Time::unscaledTimeAsDouble, unscaledBefore);

  pause.Update(true);
  EXPECT_FALSE(world.isPaused());
  world.Frame(1.0 / 60.0);
  // The five frames away add up to 1.25 s; counted late, they would show here on top of the single
  // 1/60 s frame.
  EXPECT_DOUBLE_EQ(Time::timeAsDouble, before + 1.0 / 60.0);
}

TEST(ForegroundPause, ComingBackLeavesAnAdsPauseInPlace) {
  World world;
  ForegroundPause pause(world);
  world.SetPaused(World::PauseReason::FullScreenAd, true);
  pause.Update(false);
  pause.Update(false);  // repeated states change nothing
  pause.Update(true);
  EXPECT_TRUE(world.isPaused());
  world.SetPaused(World::PauseReason::FullScreenAd, false);
  EXPECT_FALSE(world.isPaused());
}

}  // namespace
