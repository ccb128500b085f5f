/*
 * Samples curves at chosen times and checks which clip events a span of time crosses. Curves are
 * built from keys and read back through Evaluate. For events, Crossed runs ForEachEventCrossed and
 * turns each report into a name with its time in hundredths, so a whole crossing is compared as
 * one list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationCurve.h"

using namespace engine;

namespace {

struct CurveCase {
  const char* label;
  CurveInterpolation interpolation;
  float time;
  float expectedY;
};

class CurveSampling : public ::testing::TestWithParam<CurveCase> {};

TEST_P(CurveSampling, TwoKeysFromZeroToTwoOverOneSecond) {
  const CurveCase& c = GetParam();
  // The values run from 0 to 2, so y is twice the eased fraction: smooth at 0.25 is 3/16 - 2/64 =
  // 0.15625, doubled to 0.3125.
  AnimationCurve curve({{0, Vector3(0, 0, 0)}, {1, Vector3(0, 2, 0)}}, c.interpolation);
  EXPECT_NEAR(curve.Evaluate(c.time).y, c.expectedY, 1e-5f) << c.label;
}

// Smooth between two keys is the smoothstep ease: 3s^2 - 2s^3.
INSTANTIATE_TEST_SUITE_P(
    Interpolations, CurveSampling,
    ::testing::Values(CurveCase{"linear before first key", CurveInterpolation::Linear, -1, 0},
                      CurveCase{"linear quarter", CurveInterpolation::Linear, 0.25f, 0.5f},
                      CurveCase{"linear after last key", CurveInterpolation::Linear, 3, 2},
                      CurveCase{"smooth quarter eases in", CurveInterpolation::Smooth, 0.25f, 0.3125f},
                      CurveCase{"smooth half", CurveInterpolation::Smooth, 0.5f, 1},
                      CurveCase{"smooth end", CurveInterpolation::Smooth, 1, 2},
                      CurveCase{"constant holds the key", CurveInterpolation::Constant, 0.99f, 0}));

TEST(AnimationCurve, SmoothPassesThroughInnerKeysWithoutAKink) {
  AnimationCurve curve({{0, Vector3(0)}, {1, Vector3(1)}, {2, Vector3(0)}}, CurveInterpolation::Smooth);
  EXPECT_FLOAT_EQ(curve.Evaluate(1).x, 1);
  // Equal slopes on both sides of the middle key (zero here: neighbours at the same height).
  const float h = 1e-3f;
  const float left = (curve.Evaluate(1).x - curve.Evaluate(1 - h).x) / h;
  const float right = (curve.Evaluate(1 + h).x - curve.Evaluate(1).x) / h;
  EXPECT_NEAR(left, -right, 0.01f);
  // Straight pieces would give slopes 1 and -1, which also mirror each other; it is the slope near
  // zero that rules out a corner.
  EXPECT_NEAR(left, 0, 0.01f);
}

TEST(AnimationCurve, KeysStaySortedAndAKeyAtTheSameTimeReplaces) {
  AnimationCurve curve;
  curve.AddKey(1, Vector3(10));
  curve.AddKey(0, Vector3(0));
  curve.AddKey(1, Vector3(4));
  ASSERT_EQ(curve.keys().size(), 2u);
  // Halfway from 0 to the replacing value 4; had the first value 10 stayed, this would be 5.
  EXPECT_FLOAT_EQ(curve.Evaluate(0.5f).x, 2);
}

// Times are not wrapped into the clip, so an event at 0.5 in the second loop reads @150. Adding
// 0.5 before the cast rounds to the nearest hundredth.
std::vector<std::string> Crossed(const AnimationClip& clip, double from, double to, bool includeFrom) {
  std::vector<std::string> out;
  clip.ForEachEventCrossed(from, to, includeFrom, [&](const AnimationEvent& e, double at) {
    out.push_back(e.functionName + "@" + std::to_string(static_cast<int>(at * 100 + 0.5)));
    return true;
  });
  return out;
}

TEST(AnimationClipEvents, CrossingIsHalfOpenAndCountsEveryLoop) {
  AnimationClip clip("swing", 1.0f, true);
  clip.AddEvent(0.5f, "Mid");
  clip.AddEvent(0.0f, "Start");
  using V = std::vector<std::string>;
  EXPECT_EQ(Crossed(clip, 0, 0.4, true), V{"Start@0"});
  EXPECT_EQ(Crossed(clip, 0, 0.5, false), V{"Mid@50"});
  EXPECT_EQ(Crossed(clip, 0.5, 0.9, false), V{});  // the event at `from` already fired
  // `from` is left out and `to` is included: the span 0.9 to 2.6 holds the starts at 1 and 2 and
  // the middles at 1.5 and 2.5.
  EXPECT_EQ(Crossed(clip, 0.9, 2.6, false), (V{"Start@100", "Mid@150", "Start@200", "Mid@250"}));
}

TEST(AnimationClipEvents, AClipThatDoesNotLoopFiresEachEventOnce) {
  AnimationClip clip("smash", 1.0f, false);
  clip.AddEvent(0.8f, "Hit");
  EXPECT_EQ(Crossed(clip, 0, 5, false), std::vector<std::string>{"Hit@80"});
  // The span begins at the clip's end; a looping clip would fire again at 1.8.
  EXPECT_TRUE(Crossed(clip, 1, 5, false).empty());
}

TEST(AnimationClipEvents, EventsAtTheSameTimeKeepTheirOrder) {
  AnimationClip clip("c", 1.0f);
  clip.AddEvent(0.3f, "B");
  clip.AddEvent(0.1f, "A");
  clip.AddEvent(0.3f, "C");
  // Sorting by time moves A forward, while B stays ahead of C because it was added first.
  EXPECT_EQ(Crossed(clip, 0, 1, false), (std::vector<std::string>{"A@10", "B@30", "C@30"}));
}

}  // namespace
