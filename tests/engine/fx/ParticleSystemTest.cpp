/*
 * Checks how particle systems emit, age, move, stop and restart inside a stepped World. Make
 * builds a system with its settings in place before it wakes, and each test then advances whole
 * frames of 1/64 s and reads counts or single particles. With that step, lifetimes and burst times
 * such as 0.25 s and 0.5 s fall exactly on a frame, so tests can name the frame on which something
 * happens.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleSimulation.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/platform/Random.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 64.0;  // exact in binary: frame n is at n/64 s

class Particles : public WorldFixture {
 protected:
  Particles() { frameSeconds = kFrame; }
  // A system whose settings are all in place before it wakes, as a prefab builds it.
  ParticleSystem* Make(const std::function<void(ParticleSystem&)>& configure, GameObject* go = nullptr) {
    world.BeginBuild();
    if (!go) go = GameObject::Create("fx");
    auto* ps = go->AddComponent<ParticleSystem>();
    // Steady emission is off unless configure turns it on, so a test with bursts counts nothing
    // but its bursts.
    ps->emissionRateOverTime = 0;
    configure(*ps);
    world.EndBuild();
    return ps;
  }
};

TEST_F(Particles, ABurstEmitsItsCountOnTheFrameItsTimeIsReached) {
  auto* ps = Make([](ParticleSystem& p) {
    p.loop = false;
    p.duration = 2;
    p.bursts = {{0.0f, 5}, {0.5f, 30}};
  });
  Frames(1);
  EXPECT_EQ(ps->particleCount(), 5);
  Frames(30);  // frame 31: 0.484 s
  EXPECT_EQ(ps->particleCount(), 5);
  Frames(1);  // frame 32: 0.5 s
  // The first five are still alive, so the second burst adds to them: 5 + 30.
  EXPECT_EQ(ps->particleCount(), 35);
}

TEST_F(Particles, ParticlesDieOnTheFrameTheirLifetimeEndsAndTheSystemThenStops) {
  auto* ps = Make([](ParticleSystem& p) {
    p.loop = false;
    p.duration = 0.1f;
    p.startLifetime = 0.25f;
    p.bursts = {{0.0f, 10}};
  });
  Frames(16);  // emitted on frame 1, 15 frames old
  EXPECT_EQ(ps->particleCount(), 10);
  // Emission ended with the duration of 0.1 s, but the system counts as playing until its last
  // particle has died.
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isPlaying());
  Frames(1);  // 16 frames old: 0.25 s
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->isStopped());
}

TEST_F(Particles, ALoopingSystemRepeatsItsBurstsEveryCycle) {
  auto* ps = Make([](ParticleSystem& p) {
    p.duration = 0.25f;
    p.startLifetime = 10;
    p.bursts = {{0.0f, 2}};
  });
  Frames(64);  // 1 s: cycles start at 0, 0.25, 0.5, 0.75 and 1.0
  // Five cycle starts with two particles each. The one at exactly 1.0 s already counts, and a
  // lifetime of 10 s keeps all of them alive.
  EXPECT_EQ(ps->particleCount(), 10);
}

TEST_F(Particles, TheEmissionRateCarriesFractionsAcrossFrames) {
  auto* ps = Make([](ParticleSystem& p) {
    p.emissionRateOverTime = 48;  // 0.75 a frame
    p.startLifetime = 10;
  });
  Frames(64);
  // 64 frames of 0.75 make 48. Dropping the fraction in each frame would emit nothing at all.
  EXPECT_EQ(ps->particleCount(), 48);
}

struct StopCase {
  const char* label;
  ParticleSystemStopBehavior behavior;
  // Particles left directly after Stop, out of the 10 emitted by then; it also serves as the upper
  // bound one frame later.
  int countRightAfter;
};

class StopBehaviour : public Particles, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopBehaviour, StopEndsEmissionAndKeepsOrClearsWhatIsOut) {
  auto* ps = Make([](ParticleSystem& p) {
    p.emissionRateOverTime = 64;  // one a frame
    p.startLifetime = 0.5f;
  });
  Frames(10);
  ASSERT_EQ(ps->particleCount(), 10);
  ps->Stop(true, GetParam().behavior);
  EXPECT_FALSE(ps->isPlaying()) << GetParam().label;
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_EQ(ps->particleCount(), GetParam().countRightAfter);
  Frames(1);
  EXPECT_LE(ps->particleCount(), GetParam().countRightAfter);  // nothing new
  // A lifetime of 0.5 s is 32 frames, so 40 more outlast even the youngest particle that a plain
  // stop leaves out.
  Frames(40);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->IsAlive());
}

INSTANTIATE_TEST_SUITE_P(
    Behaviours, StopBehaviour,
    ::testing::Values(StopCase{"stop emitting", ParticleSystemStopBehavior::StopEmitting, 10},
                      StopCase{"and clear", ParticleSystemStopBehavior::StopEmittingAndClear, 0}),
    [](const auto& info) { return info.param.countRightAfter ? "StopEmitting" : "AndClear"; });

TEST_F(Particles, PlayRestartsAStoppedSystemButLeavesAnEmittingOneAlone) {
  auto* ps = Make([](ParticleSystem& p) {
    p.playOnAwake = false;
    p.startLifetime = 10;
    p.bursts = {{0.0f, 3}};
  });
  Frames(2);
  EXPECT_EQ(ps->particleCount(), 0);
  ps->Play();
  Frames(8);
  ps->Play();  // emitting: no restart, no second burst
  Frames(1);
  EXPECT_EQ(ps->particleCount(), 3);
  // 8 + 1 frames since the first Play: the second call did not set the clock back either.
  EXPECT_FLOAT_EQ(ps->time(), 9 / 64.0f);
  ps->Stop();
  ps->Play();
  Frames(1);
  // Stop leaves the three particles out and Play starts again from time 0, so the burst comes once
  // more: 3 + 3.
  EXPECT_EQ(ps->particleCount(), 6);
}

TEST_F(Particles, ChildSystemsPlayAndStopWithTheirParent) {
  auto* root = GameObject::Create("confetti");
  auto* leftGo = GameObject::Create("left", root->transform());
  // A grandchild, to show that Play and Stop reach the whole tree and not just the direct
  // children.
  auto* deepGo = GameObject::Create("deep", leftGo->transform());
  auto quiet = [](ParticleSystem& p) { p.playOnAwake = false; };
  auto* parent = Make(quiet, root);
  auto* left = Make(quiet, leftGo);
  auto* deep = Make(quiet, deepGo);
  parent->Play();
  EXPECT_TRUE(left->isPlaying());
  EXPECT_TRUE(deep->isPlaying());
  // With false only the parent itself stops, and the systems below it play on.
  parent->Stop(false);
  EXPECT_FALSE(parent->isPlaying());
  EXPECT_TRUE(deep->isPlaying());
  parent->Stop();
  EXPECT_FALSE(deep->isPlaying());
  // Play does not travel upwards, and false keeps it from reaching deep.
  left->Play(false);
  EXPECT_FALSE(parent->isPlaying());
  EXPECT_FALSE(deep->isPlaying());
}

TEST_F(Particles, ParticlesMoveWithSpeedAndGravityAndTakeTheirColourAndSizeOverLife) {
  auto* ps = Make([](ParticleSystem& p) {
    p.loop = false;
    p.startLifetime = 1;
    p.startSpeed = 2;
    p.startSize = 4;
    // A cone with no angle and no radius sends its particle from the origin straight along z, so z
    // is speed times age: 2 × 0.5 = 1.
    p.shape.type = ParticleShapeType::Cone;
    p.shape.angle = 0;
    p.shape.radius = 0;
    p.gravityModifier = 1;
    p.startColor = Color(1, 0.5f, 0, 1);
    p.colorOverLifetime = {true, Color(1, 1, 1, 1), Color(1, 1, 1, 0)};
    p.sizeOverLifetime = {true, 1, 0};
    p.bursts = {{0.0f, 1}};
  });
  Frames(33);  // emitted on frame 1, then 32 steps: 0.5 s old
  ASSERT_EQ(ps->particleCount(), 1);
  const Particle& p = ps->particles()[0];
  EXPECT_FLOAT_EQ(p.age, 0.5f);
  EXPECT_NEAR(p.position.z, 1.0f, 1e-4f);
  EXPECT_NEAR(p.velocity.y, -9.81f * 0.5f, 1e-3f);
  // An exact fall would be half of 9.81 × 0.25, about 1.23. The bound is loose because the sum
  // over steps comes out slightly different.
  EXPECT_LT(p.position.y, -1.0f);
  // Halfway through its life the fade from 1 to 0 stands at 0.5.
  EXPECT_NEAR(p.color.a, 0.5f, 1e-5f);
  // The colour over life multiplies the start colour: 0.5 × 1.
  EXPECT_FLOAT_EQ(p.color.g, 0.5f);
  // Size over life is a factor too: start size 4 × 0.5.
  EXPECT_NEAR(p.size, 2.0f, 1e-5f);
}

TEST_F(Particles, WorldSpaceParticlesStayBehindWhenTheSystemMovesLocalOnesFollow) {
  auto still = [](ParticleSystem& p) {
    p.startSpeed = 0;
    p.shape.radius = 0;
    p.startLifetime = 10;
    p.bursts = {{0.0f, 1}};
  };
  auto* local = Make(still);
  auto* worldly = Make([&](ParticleSystem& p) {
    still(p);
    p.simulationSpace = ParticleSystemSimulationSpace::World;
  });
  Frames(1);
  // Both particles were emitted at the origin on the frame before, so the move can only reach them
  // through the system's transform.
  local->transform()->SetPosition(Vector3(5, 0, 0));
  worldly->transform()->SetPosition(Vector3(5, 0, 0));
  Frames(1);
  EXPECT_FLOAT_EQ(local->WorldPosition(local->particles()[0]).x, 5);
  EXPECT_FLOAT_EQ(worldly->WorldPosition(worldly->particles()[0]).x, 0);
}

TEST_F(Particles, MaxParticlesCapsEmission) {
  auto* ps = Make([](ParticleSystem& p) {
    p.maxParticles = 7;
    p.startLifetime = 10;
    p.bursts = {{0.0f, 50}};
  });
  Frames(1);
  // The burst is cut to the room left under the cap, not dropped as a whole.
  EXPECT_EQ(ps->particleCount(), 7);
}

TEST_F(Particles, RandomStartValuesStayInRangeAndRepeatWithTheSameSeed) {
  auto sample = [&](uint32_t seed) {
    // The seed is set before the system is built, so all its random draws follow from the seed.
    Random::InitState(seed);
    World w;
    w.BeginBuild();
    auto* ps = GameObject::Create("fx")->AddComponent<ParticleSystem>();
    ps->emissionRateOverTime = 0;
    ps->startSize = MinMaxFloat(1, 2);
    ps->startSpeed = MinMaxFloat(3, 6);
    ps->shape.type = ParticleShapeType::Sphere;
    ps->bursts = {{0.0f, 20}};
    w.EndBuild();
    w.Frame(kFrame);
    std::vector<float> out;
    for (const Particle& p : ps->particles()) {
      EXPECT_GE(p.startSize, 1);
      EXPECT_LE(p.startSize, 2);
      EXPECT_GE(glm::length(p.velocity), 3 - 1e-4f);
      EXPECT_LE(glm::length(p.velocity), 6 + 1e-4f);
      // Particles do not move on the frame that emits them, so this is still the place of emission
      // within the sphere.
      EXPECT_LE(glm::length(p.position), 1 + 1e-4f);
      out.push_back(p.startSize);
      out.push_back(p.position.x);
    }
    return out;
  };
  const auto first = sample(7);
  // Compared without tolerance: the same seed must give exactly the same floats.
  EXPECT_EQ(first, sample(7));
  EXPECT_NE(first, sample(8));
}

TEST_F(Particles, AnInactiveSystemDoesNotPlayAndPlayOnAwakeReplaysOnEachActivation) {
  auto* go = GameObject::Create("absorb");
  auto* ps = Make(
      [](ParticleSystem& p) {
        p.startLifetime = 10;
        p.bursts = {{0.0f, 4}};
      },
      go);
  Frames(1);
  EXPECT_EQ(ps->particleCount(), 4);
  go->SetActive(false);
  // Deactivation clears the particles at once, without waiting for a frame.
  EXPECT_EQ(ps->particleCount(), 0);
  ps->Play();
  EXPECT_FALSE(ps->isPlaying());
  Frames(2);
  go->SetActive(true);
  EXPECT_TRUE(ps->isPlaying());
  Frames(1);
  // Four and not eight: activation starts a fresh run, and the Play refused while inactive left
  // nothing behind.
  EXPECT_EQ(ps->particleCount(), 4);
}

TEST_F(Particles, ADestroyedSystemLeavesTheSimulation) {
  auto* go = GameObject::Create("gem");
  Make([](ParticleSystem&) {}, go);
  Frames(1);
  // This system has neither a rate nor bursts, so the 1 counts the system and not its particles.
  EXPECT_EQ(world.Find<ParticleSimulation>()->size(), 1u);
  Destroy(go);
  Frames(2);
  EXPECT_EQ(world.Find<ParticleSimulation>()->size(), 0u);
}

}  // namespace
