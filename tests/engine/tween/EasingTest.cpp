/*
 * Checks the easing curves as plain functions: elapsed time and duration go in, with up to two
 * parameters, and a progress factor comes out. One table holds single points of the curves, and a
 * list of eases is checked at both ends. The later tests vary the third argument, which serves as
 * Back's overshoot, Elastic's amplitude or Flash's count, and the fourth, Elastic's period.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/tween/Easing.h"

using namespace engine;

namespace {

struct EasePoint {
  Ease ease;
  float t;
  float expected;
};

// Values worked out by hand from the curves' definitions (Back with overshoot 1.70158, Elastic with
// amplitude 1 and period 0.3).
const std::vector<EasePoint> kPoints = {
    {Ease::Linear, 0.5f, 0.5f},
    {Ease::InSine, 0.5f, 0.29289322f},
    {Ease::OutSine, 0.5f, 0.70710678f},
    {Ease::InOutSine, 0.25f, 0.14644661f},
    {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InOutCubic, 0.75f, 0.9375f},
    {Ease::InCirc, 0.5f, 0.13397460f},
    {Ease::OutCirc, 0.5f, 0.86602540f},
    {Ease::InOutCirc, 0.25f, 0.0669873f},
    {Ease::InOutCirc, 0.75f, 0.9330127f},
    {Ease::InBack, 0.5f, -0.0876975f},
    {Ease::OutBack, 0.5f, 1.0876975f},
    {Ease::InOutBack, 0.25f, -0.0996818f},
    {Ease::InElastic, 0.9f, 0.3461398f},
    {Ease::InElastic, 0.5f, -0.0528837f},
    {Ease::OutElastic, 0.1f, 1.8461398f},
    {Ease::OutElastic, 0.5f, 0.9783663f},
    {Ease::InOutElastic, 0.25f, 0.0257967f},
    {Ease::InOutElastic, 0.75f, 1.0018578f},
    {Ease::OutBounce, 0.5f, 0.765625f},
    {Ease::OutBounce, 0.2f, 0.3025f},
    {Ease::Flash, 0.3f, 0.3f},
    {Ease::Unset, 0.5f, 0.75f},
};

// Kept by hand, so a new ease has its ends checked only once it is listed here. Unset must
// evaluate too: the table above gives it OutQuad's 0.75 at the middle.
const std::vector<Ease> kAll = {
    Ease::Linear,       Ease::InSine,    Ease::OutSine,  Ease::InOutSine,  Ease::InQuad,    Ease::OutQuad,
    Ease::InOutQuad,    Ease::InCubic,   Ease::OutCubic, Ease::InOutCubic, Ease::InCirc,    Ease::OutCirc,
    Ease::InOutCirc,    Ease::InBack,    Ease::OutBack,  Ease::InOutBack,  Ease::InElastic, Ease::OutElastic,
    Ease::InOutElastic, Ease::OutBounce, Ease::Flash,    Ease::Unset};

}  // namespace

TEST(Easing, CurvesPassThroughTheirKnownPoints) {
  // A duration of 2 shows that time is divided by it: InQuad at t 0.5 is asked for at 1 s of 2 s
  // and must give 0.25.
  for (const EasePoint& p : kPoints)
    EXPECT_NEAR(Easing::Evaluate(p.ease, p.t * 2.0f, 2.0f), p.expected, 2e-6f)
        << "ease " << static_cast<int>(p.ease) << " at " << p.t;
}

TEST(Easing, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
  for (Ease e : kAll) {
    EXPECT_EQ(Easing::Evaluate(e, 0.0f, 0.7f), 0.0f) << static_cast<int>(e);
    // Exact, not near: a factor slightly below 1 would leave a tween just short of its target.
    EXPECT_EQ(Easing::Evaluate(e, 0.7f, 0.7f), 1.0f) << static_cast<int>(e);
  }
}

TEST(Easing, OutBackOvershootsAboutTenPercentNearSixtyPercentThenSettles) {
  float peak = 0, peakAt = 0;
  for (int i = 0; i <= 1000; ++i) {
    float v = Easing::Evaluate(Ease::OutBack, i / 1000.0f, 1.0f);
    if (v > peak) peak = v, peakAt = i / 1000.0f;
  }
  // With u = t - 1 the curve is 1 + 2.70158u^3 + 1.70158u^2. Its slope is zero at u = -0.42, so
  // the peak of 1.1 falls at t = 0.58.
  EXPECT_NEAR(peak, 1.1f, 1e-3f);
  EXPECT_NEAR(peakAt, 0.58f, 0.02f);
  EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.9f, 1.0f), 1.0f);
  EXPECT_LT(Easing::Evaluate(Ease::InBack, 0.2f, 1.0f), 0.0f);
}

TEST(Easing, ParametersChangeBackOvershootElasticAmplitudeAndPeriod) {
  // No overshoot turns OutBack into OutCubic.
  EXPECT_NEAR(Easing::Evaluate(Ease::OutBack, 0.5f, 1.0f, 0.0f, 0), 0.875f, 1e-6f);
  // A larger amplitude makes the first swing bigger.
  EXPECT_GT(Easing::Evaluate(Ease::OutElastic, 0.1f, 1.0f, 2.0f, 0), 1.5f);
  // The period is in seconds: 0.6 s over 2 s is the same curve as the default over 1 s.
  EXPECT_NEAR(Easing::Evaluate(Ease::OutElastic, 0.5f, 2.0f, Easing::kBackOvershoot, 0.6f),
              Easing::Evaluate(Ease::OutElastic, 0.25f, 1.0f), 1e-6f);
}

TEST(Easing, FlashCountsWholeFlashesAndBelowTwoIsLinear) {
  for (float count : {0.0f, 1.0f, Easing::kBackOvershoot})
    for (float t : {0.1f, 0.5f, 0.8f}) EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::Flash, t, 1.0f, count, 0), t);
  // Two flashes: up and back down, ending where they began.
  EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::Flash, 0.25f, 1.0f, 2.0f, 0), 0.5f);
  EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::Flash, 0.5f, 1.0f, 2.0f, 0), 1.0f);
  // The second flash runs back down, so an even count ends at 0 and not at 1.
  EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::Flash, 0.75f, 1.0f, 2.0f, 0), 0.5f);
  EXPECT_EQ(Easing::Evaluate(Ease::Flash, 1.0f, 1.0f, 2.0f, 0), 0.0f);
  // Three flashes end up.
  EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::Flash, 0.5f, 1.0f, 3.9f, 0), 0.5f);
  // An odd count ends on a rising flash. The 3.9 above counts as 3: half time is 1.5 flashes in,
  // halfway down the second.
  EXPECT_EQ(Easing::Evaluate(Ease::Flash, 1.0f, 1.0f, 3.0f, 0), 1.0f);
}
