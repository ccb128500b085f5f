// Cost of one fixed physics step with a kinematic trigger hero running through a track of static
// triggers, as in a level: with 2,000 triggers against none, so what idle triggers cost is plain.
// And a wall of 50 loose bricks on a floor: standing (kinematic, waiting), for the 3 s after a solid
// hero runs through it, and once its bricks have settled.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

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

// A brick wall of 5 courses of 10 on a floor, as a level builds it, and a solid kinematic hero.
struct WallScene {
  static constexpr int kRows = 5;
  static constexpr int kColumns = 10;
  World world;
  std::vector<Rigidbody*> bricks;
  GameObject* hero = nullptr;
  PhysicsWorld* physics = nullptr;
  float heroZ = -5;

  WallScene() {
    GameObject* floor = GameObject::Create("floor");
    floor->transform()->SetPosition({0, -0.5f, 50});
    floor->AddComponent<BoxCollider>()->SetSize({12, 1, 120});
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kColumns; ++c) {
        GameObject* brick = GameObject::Create("brick");
        brick->transform()->SetPosition({(c - kColumns / 2 + 0.5f) * 1.0f, 0.25f + r * 0.5f, 10});
        brick->AddComponent<BoxCollider>()->SetSize({0.96f, 0.46f, 0.5f});
        auto* body = brick->AddComponent<Rigidbody>();
        body->SetMass(0.5f);
        body->SetIsKinematic(true);
        bricks.push_back(body);
      }
    hero = GameObject::Create("hero");
    hero->AddComponent<BoxCollider>()->SetSize({1, 2, 1});
    hero->AddComponent<Rigidbody>()->SetIsKinematic(true);
    physics = &world.Get<PhysicsWorld>();
  }
  void Step() {
    heroZ += kHeroSpeed * Time::fixedDeltaTime;
    hero->transform()->SetPosition({0, 1, heroZ});
    physics->OnFixedStep(Time::fixedDeltaTime);
  }
  void Break() {
    for (Rigidbody* brick : bricks) brick->SetIsKinematic(false);
  }
};

enum WallPhase { kStanding, kBreaking, kSettled };

void BM_PhysicsStepBrickWall(benchmark::State& state) {
  const auto phase = static_cast<WallPhase>(state.range(0));
  constexpr int kBreakSteps = 150;  // 3 s
  auto scene = std::make_unique<WallScene>();
  auto prepare = [&] {
    scene = std::make_unique<WallScene>();
    for (int i = 0; i < 200; ++i) scene->Step();  // the still wall falls asleep, the hero is past
    scene->heroZ = 5;  // just in front of the wall
    if (phase != kStanding) scene->Break();
    if (phase == kSettled)
      for (int i = 0; i < 600; ++i) scene->Step();
  };
  prepare();
  long steps = 0;
  size_t awake = 0, pairs = 0;
  for (auto _ : state) {
    if (phase == kBreaking) {
      // One iteration is the whole break, since every step of it differs.
      state.PauseTiming();
      prepare();
      state.ResumeTiming();
      for (int i = 0; i < kBreakSteps; ++i) scene->Step();
      steps += kBreakSteps;
    } else {
      scene->Step();
      ++steps;
    }
    awake = scene->physics->awakeBodyCount();
    pairs = scene->physics->contactPairCount();
  }
  state.counters["steps"] = static_cast<double>(steps);
  state.counters["awakeBodies"] = static_cast<double>(awake);  // at the end
  state.counters["contactPairs"] = static_cast<double>(pairs);
  state.counters["per_step"] =
      benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PhysicsStepBrickWall)
    ->ArgName("phase")
    ->Arg(kStanding)
    ->Arg(kBreaking)
    ->Arg(kSettled)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
