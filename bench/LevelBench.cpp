// Cost of one frame of a built level while the hero runs: about 300 level objects (partners,
// diamonds, hazards, a wall's bricks…) with their behaviours, the fixed physics steps and trigger
// contacts, the tweens, the animators and the follow camera. The level is rebuilt (untimed) when the
// hero nears its end, so every timed frame is a frame of running.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Objects.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Random.h"
#include "engine/render/RenderSettings.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "game/levelfile/LevelBuilder.h"
#include "game/player/PlayerManager.h"
#include "game/scenes/LevelScenes.h"
#include "tests/support/LevelDataBuilder.h"

using namespace engine;

namespace {

constexpr float kLength = 1200;
constexpr float kFinale = 1180;

using level_data::Put;

// The hero's own colour down the middle, the other colours and the hazards to the sides.
LevelData BusyLevel() {
  LevelData level = level_data::Flat("bench.json", 1, kLength, kFinale, 1000);
  for (int row = 0; row < 50; ++row) {
    const float z = 10.0f + 20.0f * static_cast<float>(row);
    Put(level.partners, 0, z).color = HammerColor::PINK;
    Put(level.partners, -4, z).color = HammerColor::YELLOW;
    Put(level.partners, 4, z).color = HammerColor::BLUE;
  }
  for (int i = 0; i < 80; ++i)
    Put(level.diamonds, i % 2 ? 2.5f : -2.5f, 15.0f + 13.0f * static_cast<float>(i));
  for (int i = 0; i < 10; ++i)
    Put(level.obstacles, i % 2 ? 5.5f : -5.5f, 40.0f + 110.0f * static_cast<float>(i)).mode =
        i % 2 ? ObstacleMode::Slide : ObstacleMode::Spin;
  for (int i = 0; i < 5; ++i) Put(level.traps, -5.5f, 100.0f + 200.0f * static_cast<float>(i));
  for (int i = 0; i < 5; ++i) {
    RotatorData& r = Put(level.rotators, 5.0f, 150.0f + 200.0f * static_cast<float>(i));
    r.speed = 120;
    r.width = 4;
    r.prop = i % 2 ? RotatorProp::Cross : RotatorProp::Bar;
  }
  for (int i = 0; i < 2; ++i) {
    BrickWallData& w = Put(level.brickWalls, i ? 5.0f : -5.0f, 300.0f + 400.0f * static_cast<float>(i));
    w.rows = 4;
    w.columns = 3;
  }
  for (int i = 0; i < 4; ++i)
    Put(level.colorGates, i % 2 ? 5.0f : -5.0f, 250.0f + 200.0f * static_cast<float>(i)).color =
        HammerColor::BLUE;
  for (int i = 0; i < 2; ++i) {
    SwingLeafData& s = Put(level.swingLeaves, -4.5f, 500.0f + 300.0f * static_cast<float>(i));
    s.width = 5;
  }
  for (int i = 0; i < 2; ++i) {
    LavaData& l = Put(level.lavas, 5.5f, 600.0f + 300.0f * static_cast<float>(i));
    l.length = 10;
    l.width = 3;
  }
  Put(level.camTriggers, 0, 200).raise = true;
  Put(level.camTriggers, 0, 600).raise = false;
  return level;
}

size_t LevelObjectCount(const LevelData& l) {
  return l.partners.size() + l.diamonds.size() + l.colorGates.size() + l.obstacles.size() +
         l.buttonGates.size() + l.swingLeaves.size() + l.brickWalls.size() + l.traps.size() +
         l.rotators.size() + l.lavas.size() + l.camTriggers.size();
}

// Builds the level, lets it wake and starts the run through the HUD's start button.
void StartRun(World& world, ScriptedInput& input) {
  world.LoadSceneNow(0);
  for (int i = 0; i < 15; ++i) world.Frame(1.0 / 60.0);
  if (GameObject* start = FindGameObject("TapToStart"))
    if (Button* button = start->GetComponent<Button>()) input.Tap(button->ScreenCenter());
  for (int i = 0; i < 3; ++i) world.Frame(1.0 / 60.0);
}

void BM_LevelFrameWhileRunning(benchmark::State& state) {
  PlayerPrefs::Use(nullptr);
  const LevelData level = BusyLevel();
  World world;
  ScriptedInput& input = ScriptedInput::Install();
  world.SetBuildList({{"1", [&level] { LevelBuilder::Build(level); }}});
  StartRun(world, input);
  size_t bricks = 0;
  for (const BrickWallData& w : level.brickWalls)
    bricks += static_cast<size_t>(w.rows * w.columns + w.rows / 2);
  state.counters["level_objects"] = static_cast<double>(LevelObjectCount(level) + bricks);
  state.counters["game_objects"] = static_cast<double>(world.objects().size());
  int rebuilds = 0;
  for (auto _ : state) {
    world.Frame(1.0 / 60.0);
    PlayerManager* hero = PlayerManager::instance.get();
    if (!hero || hero->transform()->position().z > kFinale - 20 ||
        hero->myPAS == PlayerManager::PlayerAnimationState::Dead) {
      state.PauseTiming();
      StartRun(world, input);
      ++rebuilds;
      state.ResumeTiming();
    }
  }
  state.counters["rebuilds"] = rebuilds;
}
BENCHMARK(BM_LevelFrameWhileRunning)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// Building the busy level's scene (loading it and its first frame), as every level start and retry does.
void BM_LevelSceneLoad(benchmark::State& state) {
  PlayerPrefs::Use(nullptr);
  const LevelData level = BusyLevel();
  World world;
  ScriptedInput::Install();
  world.SetBuildList({{"1", [&level] { LevelBuilder::Build(level); }}});
  for (auto _ : state) {
    world.LoadSceneNow(0);
    world.Frame(1.0 / 60.0);
  }
  state.counters["game_objects"] = static_cast<double>(world.objects().size());
}
BENCHMARK(BM_LevelSceneLoad)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// Building a shipped level's scene from its file as a level start or a retry does: the scene before
// it torn down, the level built, its first frame run. Level 30 is the busiest. The object count
// shows what the prefabs cost in objects, which the load time follows.
void BM_ShippedLevelSceneLoad(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  PlayerPrefs::Use(nullptr);
  RenderSettings::Reset();
  AudioSystem::SetDeviceEnabled(false);
  World world;
  Random::InitState(1);
  ScriptedInput::Install();
  world.SetBuildList(LevelScenes::BuildList());
  world.LoadSceneNow(0);  // the menu makes the long-lived services, as at a real start
  world.Frame(1.0 / 60.0);
  for (auto _ : state) {
    world.LoadSceneNow(level);
    world.Frame(1.0 / 60.0);
  }
  state.counters["game_objects"] = static_cast<double>(world.objects().size());
}
BENCHMARK(BM_ShippedLevelSceneLoad)->Arg(30)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
