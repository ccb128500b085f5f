// Cost of one fixed physics step with a kinematic trigger hero running through a track of static
// triggers, as in a level: with 2,000 triggers against none, so what idle triggers cost is plain.
#include <benchmark/benchmark.h>

#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace {

struct CallCounter : Behaviour {
  long calls = 0;
  void OnTriggerEnter(Collider*) override { ++calls; }
  void OnTriggerStay(Collider*) override { ++calls; }
  void OnTriggerExit(Collider*) override { ++calls; }
};

constexpr int kLanes = 5;
constexpr float kRowSpacing = 2.0f;
constexpr float kHeroSpeed = 30.0f;  // units per second, the hero's running speed

void BM_PhysicsStepHeroAmongStaticTriggers(benchmark::State& state) {
  World world;
  const int triggers = static_cast<int>(state.range(0));
  for (int i = 0; i < triggers; ++i) {
    GameObject* go = GameObject::Create("partner");
    go->tag = "Enemy";
    go->transform()->SetPosition({(i % kLanes) * 3.0f - 6.0f, 0.5f, (i / kLanes) * kRowSpacing});
    go->AddComponent<BoxCollider>()->SetIsTrigger(true);
  }
  const float trackEnd = (triggers / kLanes) * kRowSpacing;
  GameObject* hero = GameObject::Create("hero");
  auto* box = hero->AddComponent<BoxCollider>();
  box->SetSize({1, 2, 1});
  box->SetIsTrigger(true);
  hero->AddComponent<Rigidbody>()->SetIsKinematic(true);
  auto* counter = hero->AddComponent<CallCounter>();
  PhysicsWorld& physics = world.Get<PhysicsWorld>();

  const float step = Time::fixedDeltaTime;
  float z = -5;
  auto run = [&] {
    z += kHeroSpeed * step;
    if (z > trackEnd + 5) z = -5;  // lap again
    hero->transform()->SetPosition({0, 1, z});
    physics.OnFixedStep(step);
  };
  for (int i = 0; i < 10; ++i) run();
  counter->calls = 0;
  for (auto _ : state) run();
  state.counters["colliders"] = static_cast<double>(physics.colliderCount());
  state.counters["triggerCallsPerStep"] =
      benchmark::Counter(static_cast<double>(counter->calls) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PhysicsStepHeroAmongStaticTriggers)->Arg(0)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
