#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "LevelObjectScene.h"
#include "engine/core/Time.h"
#include "engine/platform/Random.h"
#include "game/level/WaterBob.h"

using namespace engine;

namespace {

class WaterBobScene : public LevelObjectScene {
 protected:
  // The phase a bob created right after seeding with `seed` draws.
  static float OffsetFor(uint32_t seed) {
    Random::InitState(seed);
    return 1 - 2 * Random::value();
  }
  Transform* MakeBob(uint32_t seed, const Vector3& at) {
    world.BeginBuild();
    GameObject* go = Make("buoy", at);
    go->AddComponent<WaterBob>();
    Random::InitState(seed);
    world.EndBuild();  // wakes the bob: it takes its place and draws its phase
    return go->transform();
  }
};

TEST_F(WaterBobScene, BobsWithinTheHeightAroundWhereItWasCreatedWithItsRandomPhase) {
  const float offset = OffsetFor(7);
  Transform* bob = MakeBob(7, {2, 5, -3});
  bob->SetPosition({40, 40, 40});  // moved after creation: it still bobs around its first place
  float lowest = 5, highest = 5;
  for (int frame = 1; frame <= 420; ++frame) {  // 7 s, more than one full bob
    Frames(1);
    const Vector3 p = bob->position();
    ASSERT_NEAR(p.y, 5 - std::sin(Time::time + offset) * 0.1f, 1e-5f) << "frame " << frame;
    ASSERT_EQ(p.x, 2.0f);
    ASSERT_EQ(p.z, -3.0f);
    lowest = std::min(lowest, p.y);
    highest = std::max(highest, p.y);
  }
  EXPECT_GE(lowest, 4.9f - 1e-5f);
  EXPECT_LE(highest, 5.1f + 1e-5f);
  EXPECT_LT(lowest, 4.901f);
  EXPECT_GT(highest, 5.099f);
}

TEST_F(WaterBobScene, BobsSeededDifferentlyMoveOutOfStep) {
  ASSERT_GT(std::abs(OffsetFor(3) - OffsetFor(4)), 0.2f);  // the seeds give clearly different phases
  Transform* a = MakeBob(3, {0, 0, 0});
  Transform* b = MakeBob(4, {3, 0, 0});
  Transform* twin = MakeBob(3, {6, 0, 0});
  for (int checks = 0; checks < 4; ++checks) {
    Frames(20);
    EXPECT_GT(std::abs(a->position().y - b->position().y), 1e-3f);
    EXPECT_FLOAT_EQ(a->position().y, twin->position().y);
  }
}

}  // namespace
