/*
 * Checks the random number generator in two ways: that a seed fixes the whole sequence, and that
 * each kind of draw keeps its bounds and spread. The generator's state is shared by all draws, so
 * the tests seed it before they draw and do not depend on the order they run in. With fixed seeds
 * the statistical checks give the same result on every run, and their tolerances only have to fit
 * the sequences drawn here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <glm/common.hpp>
#include <vector>

#include "engine/platform/Random.h"

namespace engine {
namespace {

// One draw of each kind, so the comparison covers every mapping.
std::vector<float> MixedDraws(uint32_t seed) {
  Random::InitState(seed);
  std::vector<float> draws;
  for (int i = 0; i < 50; ++i) {
    draws.push_back(static_cast<float>(Random::Range(0, 1000)));
    draws.push_back(Random::Range(-5.0f, 5.0f));
    draws.push_back(Random::value());
    glm::vec3 p = Random::insideUnitSphere();
    glm::vec2 c = Random::insideUnitCircle();
    glm::vec3 s = Random::onUnitSphere();
    // Eleven values a round with the three above, so 550 floats are compared for each seed.
    draws.insert(draws.end(), {p.x, p.y, p.z, c.x, c.y, s.x, s.y, s.z});
  }
  return draws;
}

TEST(RandomTest, SameSeedGivesTheSameSequenceAndAnotherSeedDoesNot) {
  const std::vector<float> first = MixedDraws(1234);
  EXPECT_EQ(MixedDraws(1234), first);
  EXPECT_NE(MixedDraws(1235), first);
}

// Replays must match across machines and standard libraries, so the engine is the standard's
// mt19937, whose first output for its default seed 5489 the standard fixes as 3499211612.
TEST(RandomTest, FullIntRangeExposesTheStandardGenerator) {
  Random::InitState(5489);
  // The result is the generator's raw output shifted down by 2^31: 3499211612 - 2147483648 =
  // 1351727964. The LL constant makes the sum in 64 bits, where it cannot overflow.
  EXPECT_EQ(Random::Range(INT_MIN, INT_MAX), static_cast<int>(3499211612LL + INT_MIN));
}

struct IntCase {
  int min, max;
  int expectedLow, expectedHigh;  // inclusive bounds of what may come back
};

class RandomIntRangeTest : public ::testing::TestWithParam<IntCase> {};

// The widest case has 8 possible values, so 5000 draws leave ample chances to reach both ends.
TEST_P(RandomIntRangeTest, StaysWithinBoundsAndReachesBothEnds) {
  const IntCase c = GetParam();
  Random::InitState(7);
  // Starting from the opposite extremes lets the first draw set both.
  int lowest = INT_MAX, highest = INT_MIN;
  for (int i = 0; i < 5000; ++i) {
    const int v = Random::Range(c.min, c.max);
    ASSERT_GE(v, c.expectedLow);
    ASSERT_LE(v, c.expectedHigh);
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
  }
  EXPECT_EQ(lowest, c.expectedLow);
  EXPECT_EQ(highest, c.expectedHigh);
}

INSTANTIATE_TEST_SUITE_P(Cases, RandomIntRangeTest,
                         ::testing::Values(IntCase{0, 1, 0, 0},    // a single value
                                           IntCase{0, 2, 0, 1},    // the maximum is excluded
                                           IntCase{-3, 3, -3, 2},  // negative minimum
                                           IntCase{0, 8, 0, 7},    // a hammer id draw
                                           IntCase{5, 5, 5, 5},    // empty range gives the minimum
                                           IntCase{7, 3, 7, 7},    // reversed range gives the minimum
                                           IntCase{INT_MAX - 1, INT_MAX, INT_MAX - 1, INT_MAX - 1}));

TEST(RandomTest, IntRangeIsEvenlySpread) {
  Random::InitState(99);
  constexpr int buckets = 7, draws = 70000;
  std::vector<int> counts(buckets);
  for (int i = 0; i < draws; ++i) ++counts[Random::Range(0, buckets)];
  // Each of the 7 buckets should get 10000 of the 70000 draws; 5 percent, or 500, either way is
  // allowed.
  for (int count : counts) EXPECT_NEAR(count, draws / buckets, draws / buckets / 20);
}

struct FloatCase {
  float min, max;
};

class RandomFloatRangeTest : public ::testing::TestWithParam<FloatCase> {};

TEST_P(RandomFloatRangeTest, StaysWithinTheInclusiveBounds) {
  const FloatCase c = GetParam();
  // Unlike the integer version, a reversed float range is not reduced to its first value: 5 to 1
  // must spread over 1 to 5.
  const float low = std::min(c.min, c.max), high = std::max(c.min, c.max);
  Random::InitState(11);
  float lowest = high, highest = low;
  for (int i = 0; i < 5000; ++i) {
    const float v = Random::Range(c.min, c.max);
    ASSERT_GE(v, low);
    ASSERT_LE(v, high);
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
  }
  // The draws spread over the range instead of piling up at one end.
  EXPECT_LE(lowest, low + (high - low) * 0.01f);
  // Within one percent of the width from the top: for 45.1 to 51.1 some draw must reach about
  // 51.04. For 3 to 3 the width is 0 and both checks ask for exactly 3.
  EXPECT_GE(highest, high - (high - low) * 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Cases, RandomFloatRangeTest,
                         ::testing::Values(FloatCase{0.0f, 1.0f}, FloatCase{45.1f, 51.1f},
                                           FloatCase{-2.5f, 2.5f}, FloatCase{3.0f, 3.0f},
                                           FloatCase{5.0f, 1.0f}));

TEST(RandomTest, ValueCoversZeroToOne) {
  Random::InitState(3);
  double sum = 0;
  for (int i = 0; i < 20000; ++i) {
    const float v = Random::value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    sum += v;
  }
  // An even spread over 0 to 1 has a mean of 0.5, which bounds alone would not show.
  EXPECT_NEAR(sum / 20000, 0.5, 0.01);
}

TEST(RandomTest, SpherePointsLieInsideOrOnTheSphereInEveryDirection) {
  Random::InitState(5);
  // Each axis starts at the far end of its possible values, so the draws can only widen the span.
  glm::vec3 lowest(1), highest(-1);
  for (int i = 0; i < 5000; ++i) {
    const glm::vec3 inside = Random::insideUnitSphere();
    ASSERT_LE(inside.x * inside.x + inside.y * inside.y + inside.z * inside.z, 1.0f);
    lowest = glm::min(lowest, inside);
    highest = glm::max(highest, inside);

    const glm::vec3 on = Random::onUnitSphere();
    // Rounding in float keeps the length from being exactly 1, hence the tolerance.
    ASSERT_NEAR(std::sqrt(on.x * on.x + on.y * on.y + on.z * on.z), 1.0f, 1e-5f);

    const glm::vec2 circle = Random::insideUnitCircle();
    ASSERT_LE(circle.x * circle.x + circle.y * circle.y, 1.0f);
  }
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_LT(lowest[axis], -0.9f);
    EXPECT_GT(highest[axis], 0.9f);
  }
}

TEST(RandomTest, InsideUnitSphereIsUniformInVolume) {
  // Half the volume of a unit ball lies beyond radius 0.5^(1/3).
  Random::InitState(8);
  const float halfVolumeRadius = std::cbrt(0.5f);
  int outer = 0;
  for (int i = 0; i < 20000; ++i) {
    const glm::vec3 p = Random::insideUnitSphere();
    if (std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z) > halfVolumeRadius) ++outer;
  }
  // Half of 20000 points are expected beyond a radius of about 0.794. If the radius itself were
  // drawn evenly, only some 4100 would lie there, far outside the 300 allowed.
  EXPECT_NEAR(outer, 10000, 300);
}

}  // namespace
}  // namespace engine
