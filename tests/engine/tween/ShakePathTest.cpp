/*
 * Tests the offsets a shake visits leg by leg, and the reading of a point between them at a given
 * time. Build replaces the earlier path, so one object can be built again.
 */
#include <gtest/gtest.h>

#include "engine/platform/Random.h"
#include "engine/tween/ShakePath.h"

using namespace engine;

TEST(ShakePath, VibratoSetsTheLegsAndTheLastLegReturnsToZero) {
  ShakePath path;
  path.Build(2.0f, Vector3(10), 10, 90, true);
  // 10 legs a second for 2 s make 20 legs of 0.1 s.
  ASSERT_EQ(path.offsets().size(), 20u);
  EXPECT_FLOAT_EQ(path.legDuration(), 0.1f);
  EXPECT_EQ(path.offsets().back(), Vector3(0));
  EXPECT_EQ(path.Evaluate(2.0f, Ease::OutQuad, 1.7f, 0), Vector3(0));
  EXPECT_EQ(path.Evaluate(0.0f, Ease::OutQuad, 1.7f, 0), Vector3(0));
  EXPECT_EQ(path.Evaluate(0.1f, Ease::OutQuad, 1.7f, 0), path.offsets()[0]);
  path.Build(0.1f, Vector3(1), 10, 90, true);
  EXPECT_EQ(path.offsets().size(), 2u);  // never fewer than two legs
}

TEST(ShakePath, FadeOutShrinksEachShakeAndWithoutRandomnessItSwingsStraightBack) {
  Random::InitState(3);
  ShakePath path;
  path.Build(1.0f, Vector3(2, 1, 0.5f), 10, 0, true);
  const auto& o = path.offsets();
  // Stops before the last leg, which is zero and breaks the ratio. The first step is o[1] = -0.9 *
  // o[0].
  for (size_t i = 0; i + 2 < o.size(); ++i) {
    // Same line, opposite side, smaller: o[i+1] = -o[i] * (10 - i - 1) / (10 - i).
    Vector3 expected = -o[i] * (static_cast<float>(9 - i) / static_cast<float>(10 - i));
    EXPECT_NEAR(glm::length(o[i + 1] - expected), 0.0f, 1e-5f) << i;
  }
  // Each axis stays within its own strength.
  EXPECT_LE(std::fabs(o[0].x), 2.0f);
  EXPECT_LE(std::fabs(o[0].z), 0.5f);
}
