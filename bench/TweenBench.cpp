// Cost of the tween phase: one frame of 1,000 running tweens (world positions, plain floats), against
// a frame of the same world with no tweens, so the phase's own share is the difference.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Objects.h"
#include "engine/tween/DOTween.h"

using namespace engine;

namespace {

constexpr int kTweens = 1000;

void BM_FrameWith1000PositionTweens(benchmark::State& state) {
  World world;
  for (int i = 0; i < kTweens; ++i) {
    Transform* t = GameObject::Create("mover")->transform();
    t->DOMove(Vector3(static_cast<float>(i), 5, 100), 10.0f)
        .SetLoops(-1, LoopType::Yoyo)
        .SetEase(Ease::InOutCubic);
  }
  world.Frame(1.0 / 60.0);
  for (auto _ : state) world.Frame(1.0 / 60.0);
  state.SetItemsProcessed(state.iterations() * kTweens);
  state.counters["tweens"] = static_cast<double>(DOTween::TotalActiveTweens());
}
BENCHMARK(BM_FrameWith1000PositionTweens);

void BM_FrameWith1000FloatTweens(benchmark::State& state) {
  World world;
  std::vector<float> values(kTweens, 0.0f);
  for (int i = 0; i < kTweens; ++i) {
    float* v = &values[static_cast<size_t>(i)];
    DOTween::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 10.0f).SetLoops(-1, LoopType::Yoyo);
  }
  world.Frame(1.0 / 60.0);
  for (auto _ : state) world.Frame(1.0 / 60.0);
  benchmark::DoNotOptimize(values.data());
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_FrameWith1000FloatTweens);

void BM_FrameWith1000IdleObjects(benchmark::State& state) {
  World world;
  for (int i = 0; i < kTweens; ++i) GameObject::Create("still");
  world.Frame(1.0 / 60.0);
  for (auto _ : state) world.Frame(1.0 / 60.0);
}
BENCHMARK(BM_FrameWith1000IdleObjects);

// Making and finishing tweens reuses the pool: 1,000 short tweens started and run to their end.
void BM_Start1000TweensAndRunThemOut(benchmark::State& state) {
  World world;
  std::vector<Transform*> movers;
  for (int i = 0; i < kTweens; ++i) movers.push_back(GameObject::Create("mover")->transform());
  for (auto _ : state) {
    for (Transform* t : movers) t->DOMoveX(1, 1.0f / 30.0f);
    world.Frame(1.0 / 60.0);
    world.Frame(1.0 / 60.0);
  }
  state.SetItemsProcessed(state.iterations() * kTweens);
  state.counters["pool"] = static_cast<double>(world.Get<TweenManager>().PoolSize());
}
BENCHMARK(BM_Start1000TweensAndRunThemOut);

}  // namespace
