/*
 * Plays looping tweens frame by frame against plain floats and transforms, then compares the
 * values with ones worked out by hand. The loop helper steps 60 frames for each second, while one
 * test feeds a single long frame to see how leftover time is carried. Tolerances are used part-way
 * through a loop. Landing points are mostly compared exactly, because repeated loops must not
 * build up rounding error. Tweens write through lambdas that hold references to test locals, so
 * those locals must outlive the steps that drive them.
 */
#include <cmath>
#include <vector>

#include "TweenFixture.h"

using namespace engine;

using TweenLoops = TweenFixture;

namespace {

// frameValues must be in ascending frame order, since the test steps forward by the difference
// between neighbouring entries.
struct LoopCase {
  LoopType type;
  std::vector<std::pair<int, float>> frameValues;  // value after that many frames
  float end;                                       // after all three loops
};

}  // namespace

// One loop is 60 frames. Frame 66 is 0.1 s into the second loop, so Restart reads 1. Yoyo at frame
// 75 has come back a quarter of the way, to 7.5. Incremental at frame 90 adds half a loop to the
// first ten, giving 15. Frame 60 reads 10 for Restart too, so a loop end shows the end value
// before the jump back.
TEST_F(TweenLoops, EachLoopTypeStartsItsNextLoopItsOwnWay) {
  // 0 -> 10, linear, 1 s per loop, three loops.
  const std::vector<LoopCase> cases = {
      {LoopType::Restart, {{30, 5}, {60, 10}, {66, 1}, {90, 5}, {150, 5}}, 10},
      {LoopType::Yoyo, {{30, 5}, {60, 10}, {75, 7.5f}, {120, 0}, {135, 2.5f}}, 10},
      {LoopType::Incremental, {{30, 5}, {60, 10}, {90, 15}, {150, 25}}, 30},
  };
  for (const LoopCase& c : cases) {
    float value = 0;
    int completed = 0;
    DOTween::To([&] { return value; }, [&](float v) { value = v; }, 10.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetLoops(3, c.type)
        .OnComplete([&] { ++completed; });
    int frame = 0;
    for (auto [at, expected] : c.frameValues) {
      // Frame numbers in the table are absolute, so only the gap since the last check is played.
      Frames(at - frame);
      frame = at;
      EXPECT_NEAR(value, expected, 1e-4f) << "loop type " << static_cast<int>(c.type) << " frame " << at;
    }
    // Three loops take 180 frames. Playing the remainder brings the tween to its last frame, where
    // the end value must match exactly.
    Frames(180 - frame);
    EXPECT_EQ(value, c.end) << "loop type " << static_cast<int>(c.type);
    // Completion belongs to the whole tween, so three loops still give one call.
    EXPECT_EQ(completed, 1);
  }
}

TEST_F(TweenLoops, YoyoWithAnEvenCountEndsExactlyOnTheStart) {
  float value = 0.3f;
  DOTween::To([&] { return value; }, [&](float v) { value = v; }, 0.7f, 0.5f).SetLoops(2, LoopType::Yoyo);
  Frames(60);
  EXPECT_EQ(value, 0.3f);
  EXPECT_EQ(DOTween::TotalActiveTweens(), 0);
}

TEST_F(TweenLoops, EndlessYoyoReturnsExactlyToItsStartOnEveryEvenLoopEnd) {
  Transform* pointer = Make("pointer", {-280, 0.1f, 0});
  int completed = 0;
  TweenHandle h = pointer->DOLocalMove(Vector3(280, 0, 0), 1.0f)
                      .SetEase(Ease::Linear)  // any drift in the frame clock would show at once
                      .SetLoops(-1, LoopType::Yoyo)
                      .OnComplete([&] { ++completed; });
  for (int loop = 1; loop <= 60; ++loop) {
    Frames(60);
    // Odd loops finish at the far end and even ones at the start. The start's y of 0.1f has no
    // exact float form, so an error added by each loop would show up here.
    EXPECT_EQ(pointer->localPosition(), loop % 2 ? Vector3(280, 0, 0) : Vector3(-280, 0.1f, 0))
        << "loop " << loop;
  }
  EXPECT_EQ(h.get()->CompletedLoops(), 60);
  EXPECT_TRUE(h.IsActive());
  // An endless tween has no last loop, so 60 finished loops have still not called back.
  EXPECT_EQ(completed, 0);
}

TEST_F(TweenLoops, CompletingAnEndlessTweenEndsItsCurrentLoopAndCallsBackOnce) {
  float value = 0;
  int completed = 0;
  TweenHandle h = DOTween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f)
                      .SetLoops(-1, LoopType::Incremental)
                      .OnComplete([&] { ++completed; });
  Frames(150);  // half-way through the third loop
  // At 2.5 loops the value is about to reach 3, so completing jumps to the end of the current
  // loop. The 60 frames after that show that nothing goes on adding to it.
  h.Complete();
  EXPECT_EQ(value, 3.0f);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(h.IsActive());
  Frames(60);
  EXPECT_EQ(value, 3.0f);
}

TEST_F(TweenLoops, TimePastALoopEndCarriesIntoTheNextLoop) {
  float value = 0;
  DOTween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.25f)
      .SetEase(Ease::Linear)
      .SetLoops(2, LoopType::Restart);
  // The single step is longer than the 0.25 s loop. The 0.05 s left over is a fifth of the next
  // loop, hence 0.2.
  world.Frame(0.3);  // 0.05 s into the second loop
  EXPECT_NEAR(value, 0.2f, 1e-5f);
}

TEST_F(TweenLoops, DelayRunsOnceBeforeTheFirstLoopOnly) {
  float value = 0;
  TweenHandle h = DOTween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.5f)
                      .SetEase(Ease::Linear)
                      .SetDelay(1.0f)
                      .SetLoops(2, LoopType::Restart);
  Frames(60 + 45);  // delay, one loop, half the next
  EXPECT_NEAR(value, 0.5f, 1e-5f);
  // Elapsed leaves the delay out and counts finished loops: 0.5 + 0.25 = 0.75 s. With false it
  // gives just the time inside the current loop.
  EXPECT_NEAR(h.Elapsed(), 0.75f, 1e-5f);
  EXPECT_NEAR(h.Elapsed(false), 0.25f, 1e-5f);
  // These frames reach 120 in all: 60 of delay and two loops of 30. A second delay would leave the
  // tween unfinished here.
  Frames(15);
  EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenLoops, IncrementalRotationAddsTheSameTurnEveryLoop) {
  // The turning gate: (0, 7, 0) in 0.5 s, again and again.
  Transform* gate = Make("gate");
  gate->DORotate(Vector3(0, 7, 0), 0.5f).SetEase(Ease::Flash).SetLoops(-1, LoopType::Incremental);
  // 315 frames at 30 a loop are 10.5 loops, and 10.5 * 7 = 73.5 degrees.
  Frames(30 * 10 + 15);
  EXPECT_NEAR(gate->eulerAngles().y, 73.5f, 1e-3f);
  Frames(30 * 60);
  // Another 60 loops make 70.5 * 7 = 493.5 degrees, which the angle reports wrapped as 133.5. The
  // tolerance is wider because the total is larger.
  EXPECT_NEAR(gate->eulerAngles().y, std::fmod(7.0f * 70.5f, 360.0f), 2e-3f);
}
