#include <gtest/gtest.h>

#include "engine/core/Assert.h"
#include "engine/core/Objects.h"

using namespace engine;

// The engine's invariants stop a debug or sanitizer build at once, naming what broke; the release
// game compiles the checks out.
TEST(EngineAssertDeathTest, BrokenInvariantsStopWithTheirReasonInCheckedBuilds) {
#if !defined(NDEBUG) || defined(BELLSTRIKE_ASSERTS)
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        World world;
        world.EndBuild();
      },
      "EndBuild without a matching BeginBuild");
  EXPECT_DEATH(
      {
        World world;
        world.BeginBuild();
        world.Frame(1.0 / 60);
      },
      "a frame runs while a build is still open");
#else
  GTEST_SKIP() << "asserts are compiled out of this build";
#endif
}
