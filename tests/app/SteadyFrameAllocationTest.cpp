// Heap allocations in the frames of a run: level 30, the busiest, played by the autopilot through the
// real input path, and ten seconds of its run counted once the first frames are behind. Only the
// world's frame is counted, not the autopilot's own thinking. The events of a run (partners joining,
// colour gates, diamonds, a wall of bricks falling) find their storage ready: material copies made
// at load, kept log and record buffers, pooled sequence frames, a tween capacity, physics buffers
// sized for the level's bodies, Bullet's pair cache grown up front. None is left over the 600 frames,
// against 192 before and 916 before that.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/autopilot/Autopilot.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Random.h"
#include "engine/render/RenderSettings.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/player/PlayerManager.h"
#include "game/scenes/LevelScenes.h"
#include "sdk/analytics/MainThreadQueue.h"
#include "tests/support/AllocationCounter.h"

using namespace engine;

namespace {

bool Running() { return PlayerManager::instance && PlayerManager::instance->startGame; }

// The analytics stand-in answers its start-up check from a worker thread after a short wall-clock
// wait, and the game takes the answer at the start of the next frame. On a busy machine that frame
// could fall among the counted ones; waiting for the answer before the first frame makes the frames,
// and what they do, the same on every run.
void AwaitAnalyticsAnswer() {
  for (int i = 0; i < 500 && sdk::MainThreadQueue::PendingCount() == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

TEST(SteadyFrameAllocation, LevelThirtyRunsSixHundredFramesWithoutAllocating) {
  PlayerPrefs::Use(nullptr);
  RenderSettings::Reset();
  AudioSystem::SetDeviceEnabled(false);
  World world;
  Random::InitState(1);
  ScriptedInput& input = ScriptedInput::Install();
  PlayerPrefs::SetInt("LevelNumberEndless", 30);
  world.SetBuildList(LevelScenes::BuildList());
  world.LoadSceneNow(0);
  AwaitAnalyticsAnswer();
  Autopilot pilot(input, Skill::Perfect, 1);
  auto frame = [&] {
    pilot.BeforeFrame();
    world.Frame(1.0 / 60.0);
  };
  for (int i = 0; i < 60 * 60 && !Running(); ++i) frame();
  ASSERT_TRUE(Running()) << "the run of level 30 never started";
  ASSERT_EQ(world.activeSceneName(), "30");
  for (int i = 0; i < 120; ++i) frame();  // the first frames of the run

  size_t allocations = 0, bytes = 0;
  int counted = 0;
  for (; counted < 600 && Running(); ++counted) {
    pilot.BeforeFrame();
    alloc_count::Counting counting;
    world.Frame(1.0 / 60.0);
    allocations += counting.allocations();
    bytes += counting.bytes();
  }
  EXPECT_EQ(counted, 600) << "the run ended before six hundred frames were counted";
  EXPECT_EQ(allocations, 0u) << bytes << " bytes in " << allocations << " allocations over " << counted << " frames";
}

// The start screen: level 1 after the menu, waiting for the first tap, with nothing happening. Its
// frames (the HUD, the idle hero, the UI layout) allocate nothing at all.
TEST(SteadyFrameAllocation, StartScreenIdlesThreeHundredFramesWithoutAllocating) {
  PlayerPrefs::Use(nullptr);
  RenderSettings::Reset();
  AudioSystem::SetDeviceEnabled(false);
  World world;
  Random::InitState(1);
  world.SetBuildList(LevelScenes::BuildList());
  world.LoadSceneNow(0);
  AwaitAnalyticsAnswer();
  for (int i = 0; i < 600; ++i) world.Frame(1.0 / 60.0);  // the menu's loading bar, then level 1
  ASSERT_EQ(world.activeSceneName(), "1");
  ASSERT_FALSE(Running());

  size_t allocations = 0, bytes = 0;
  for (int i = 0; i < 300; ++i) {
    alloc_count::Counting counting;
    world.Frame(1.0 / 60.0);
    allocations += counting.allocations();
    bytes += counting.bytes();
  }
  EXPECT_FALSE(Running());
  EXPECT_EQ(allocations, 0u) << bytes << " bytes in " << allocations << " allocations over 300 frames";
}

}  // namespace
