// Cost of the component layer: one frame over 1,000 live behaviours against a plain loop doing the
// same work, so the overhead of dispatch is known as a ratio (see the summary lines). The mixed
// frame interleaves three script types, so no two neighbours in the walk share a type: the case a
// walk cannot batch.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

struct Work {
  float phase = 0;
  float value = 0;
  void Step(float dt) {
    phase += dt * 3.0f;
    value = value * 0.9f + phase * 0.1f;
  }
};

class Mover : public Behaviour {
 public:
  Work work;
  void Update() override { work.Step(Time::deltaTime); }
};

void BM_FrameWith1000Behaviours(benchmark::State& state) {
  World world;
  for (int i = 0; i < 1000; ++i) GameObject::Create("mover")->AddComponent<Mover>();
  world.Frame(1.0 / 60.0);
  for (auto _ : state) world.Frame(1.0 / 60.0);
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameWith1000Behaviours);

// Each kind's step differs a little, so the compiler cannot fold the three into one function and
// the walk really meets three different calls.
template <int Kind>
class Kinded : public Behaviour {
 public:
  Work work;
  void Update() override { work.Step(Time::deltaTime * (1.0f + 0.25f * Kind)); }
};

void BM_FrameWith1000MixedBehaviours(benchmark::State& state) {
  World world;
  for (int i = 0; i < 1000; ++i) {
    GameObject* go = GameObject::Create("mover");
    if (i % 3 == 0)
      go->AddComponent<Kinded<0>>();
    else if (i % 3 == 1)
      go->AddComponent<Kinded<1>>();
    else
      go->AddComponent<Kinded<2>>();
  }
  world.Frame(1.0 / 60.0);
  for (auto _ : state) world.Frame(1.0 / 60.0);
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameWith1000MixedBehaviours);

void BM_PlainLoopOver1000(benchmark::State& state) {
  std::vector<std::unique_ptr<Work>> works;
  for (int i = 0; i < 1000; ++i) works.push_back(std::make_unique<Work>());
  for (auto _ : state) {
    for (auto& w : works) w->Step(1.0f / 60.0f);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_PlainLoopOver1000);

}  // namespace
