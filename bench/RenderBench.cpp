// Cost of drawing one frame of a level offscreen at the window's 540x960: gathering the scene,
// culling, the draw calls and the GPU work (glFinish waits for it; on Mesa's llvmpipe that is the CPU).
// `cpu_all_threads_ms` is the processor time of all threads a frame, the rasterisers' included.
// The level runs for a few seconds first, so partners, diamonds, particles and the HUD are all out.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Screen.h"
#include "engine/render/DrawList.h"
#include "engine/render/gl/OffscreenContext.h"
#include "engine/render/gl/OffscreenTarget.h"
#include "engine/render/gl/RenderSystem.h"
#include "engine/storage/MemoryPreferenceStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/scenes/LevelScenes.h"

using namespace engine;

namespace {

double ProcessCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void BM_DrawLevelFrame(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  std::string error;
  if (!OffscreenContext::Shared(&error)) {
    state.SkipWithError(("no offscreen GL context: " + error).c_str());
    return;
  }
  AudioSystem::SetDeviceEnabled(false);
  Screen::SetResolution(540, 960);
  PlayerPrefs::Use(std::make_unique<MemoryPreferenceStore>());
  World world;
  ScriptedInput& input = ScriptedInput::Install();
  world.SetBuildList(LevelScenes::BuildList());
  if (level >= static_cast<int>(world.buildList().size())) {
    state.SkipWithError("no such level");
    return;
  }
  RenderSystem& renderer = world.Get<RenderSystem>();  // before the frames: they find the shadows' ground
  world.LoadSceneNow(0);
  world.LoadScene(std::to_string(level));
  for (int i = 0; i < 40; ++i) world.Frame(1.0 / 60.0);
  input.Tap(270, 480);  // start the run
  for (int i = 0; i < 180; ++i) world.Frame(1.0 / 60.0);

  OffscreenTarget target(540, 960);
  int w = 0, h = 0;
  target.BeginFrame(w, h);
  renderer.Draw(w, h);  // uploads happen here, outside the timing
  glFinish();
  const double cpuBefore = ProcessCpuMs();
  for (auto _ : state) {
    target.BeginFrame(w, h);
    renderer.Draw(w, h);
    glFinish();
  }
  // The work of every thread, llvmpipe's rasterisers included: a busy machine stretches the wall
  // time a lot and this little, so it shows what a change to the drawing bought.
  state.counters["cpu_all_threads_ms"] =
      (ProcessCpuMs() - cpuBefore) / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["draw_calls"] = renderer.lastStats().drawCalls;
  state.counters["meshes"] = renderer.lastStats().meshes;
  state.counters["triangles"] = renderer.lastStats().triangles;
  state.counters["listed"] = static_cast<double>(world.Get<DrawList>().entries().size());
  Screen::Reset();
}
// Level 1, a boss level (its arena, the boss and the crowd of partners ahead of it) and level 30,
// the busiest the game ships (the most objects on its track).
BENCHMARK(BM_DrawLevelFrame)->Arg(1)->Arg(5)->Arg(30)->Unit(benchmark::kMillisecond);

}  // namespace
