// Game logic of a shipped level while the autopilot runs it, without drawing: every world frame of
// the run is timed on its own (processor time) and the median reported, as the budget is per frame. Level 30 is the
// busiest; on level 8 the frames after its first brick wall breaks are reported apart, since a wall
// of loose bricks is the heaviest thing the physics does.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <time.h>
#include <vector>

#include "app/autopilot/Autopilot.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Objects.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Random.h"
#include "engine/render/RenderSettings.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/level/Bricks.h"
#include "game/player/PlayerManager.h"
#include "game/scenes/LevelScenes.h"

using namespace engine;

namespace {

bool Running() { return PlayerManager::instance && PlayerManager::instance->startGame; }

bool AWallBroke(const std::vector<Ref<Bricks>>& walls) {
  for (const Ref<Bricks>& wall : walls)
    if (wall)
      for (const Ref<Rigidbody>& brick : wall->brickss)
        if (brick && !brick->isKinematic()) return true;
  return false;
}

// Processor time of this thread: a busy machine stretches wall time, not this.
double ThreadMicros() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

// One run of `level` from its start screen to its end; the microseconds of each running frame, split
// at the first broken wall.
void RunLevel(int level, std::vector<double>& before, std::vector<double>& after) {
  PlayerPrefs::Use(nullptr);
  RenderSettings::Reset();
  AudioSystem::SetDeviceEnabled(false);
  World world;
  Random::InitState(1);
  ScriptedInput& input = ScriptedInput::Install();
  PlayerPrefs::SetInt("LevelNumberEndless", level);
  world.SetBuildList(LevelScenes::BuildList());
  world.LoadSceneNow(0);
  Autopilot pilot(input, Skill::Perfect, 1);
  for (int i = 0; i < 60 * 60 && !Running(); ++i) {
    pilot.BeforeFrame();
    world.Frame(1.0 / 60.0);
  }
  std::vector<Ref<Bricks>> walls;
  for (Bricks* wall : FindObjectsOfType<Bricks>()) walls.emplace_back(wall);
  bool broken = false;
  for (int i = 0; i < 60 * 120 && Running(); ++i) {
    pilot.BeforeFrame();
    const double start = ThreadMicros();
    world.Frame(1.0 / 60.0);
    const double micros = ThreadMicros() - start;
    broken = broken || AWallBroke(walls);
    (broken ? after : before).push_back(micros);
  }
}

void BM_LevelLogic(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  std::vector<double> before, after;
  for (auto _ : state) {
    state.PauseTiming();
    before.clear();
    after.clear();
    state.ResumeTiming();
    RunLevel(level, before, after);
  }
  std::vector<double> all = before;
  all.insert(all.end(), after.begin(), after.end());
  state.counters["frames"] = static_cast<double>(all.size());
  state.counters["median_us"] = Median(all);
  if (!after.empty()) state.counters["after_wall_median_us"] = Median(after);
}
BENCHMARK(BM_LevelLogic)->Arg(30)->Arg(8)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
