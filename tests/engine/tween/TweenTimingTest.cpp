/*
 * Checks when a tween reads its start value, how frame time moves it along and what it leaves
 * behind at the end. Each test makes a tween, steps a known number of frames at 60 a second and
 * compares the result with a hand-worked value. In-between values allow a small error, while final
 * values are compared exactly. The time scale and the default ease are static settings, so the
 * order in which a test sets them and makes or steps its tweens matters.
 */
#include <algorithm>
#include <vector>

#include "TweenFixture.h"

using namespace engine;

using TweenTiming = TweenFixture;

TEST_F(TweenTiming, MovesAlongTheDefaultEaseAndLandsExactlyOnTheLastFrame) {
  Transform* t = Make("mover", {1, 2, 3});
  const Vector3 end(10.1f, 0.3f, -7.7f);
  TweenHandle h = t->DOMove(end, 1.0f);
  Frames(30);  // half-way: OutQuad(0.5) = 0.75
  // Each axis covers three quarters of its own distance: x goes 9.1 up from 1, y goes 1.7 down
  // from 2.
  EXPECT_NEAR(t->position().x, 1 + 9.1f * 0.75f, 1e-4f);
  EXPECT_NEAR(t->position().y, 2 - 1.7f * 0.75f, 1e-4f);
  // Frame 59 is one short of the end, so the tween must still be running and not yet on the
  // target. Together with the next step this pins the landing to frame 60.
  Frames(29);
  EXPECT_TRUE(h.IsActive());
  EXPECT_NE(t->position(), end);
  Frames(1);
  EXPECT_EQ(t->position(), end);
  EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTiming, EveryEaseAndDurationEndsExactlyOnTheEndValue) {
  // The 24 combinations include eases that overshoot or bounce, whose formulas need not give
  // exactly 1 at the end.
  for (Ease ease : {Ease::Linear, Ease::OutQuad, Ease::OutBack, Ease::OutElastic, Ease::InOutCirc,
                    Ease::InOutCubic, Ease::Flash, Ease::OutBounce})
    for (float duration : {0.25f, 0.7f, 1.3f}) {
      float value = 0.7f;  // 0.7f + (0.1f - 0.7f) is not 0.1f in floats
      DOTween::To([&] { return value; }, [&](float v) { value = v; }, 0.1f, duration).SetEase(ease);
      // Adding a half before the cast rounds to the nearest frame, giving 15, 42 and 78. Plain
      // truncation would lose a frame if a product fell just below a whole number. The tween must
      // finish within this pass, since its lambdas refer to the pass's own value.
      Frames(static_cast<int>(duration * 60 + 0.5f));
      EXPECT_EQ(value, 0.1f) << "ease " << static_cast<int>(ease) << " over " << duration;
    }
  EXPECT_EQ(DOTween::TotalActiveTweens(), 0);
}

TEST_F(TweenTiming, StartValueIsReadWhenTheDelayEndsNotWhenTheTweenIsMade) {
  Transform* t = Make();
  t->DOMoveX(10, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
  Frames(10);
  t->SetPosition({4, 0, 0});  // moved by something else while the tween waits
  // Frames 11 to 29 are still inside the 30-frame delay, so the position set from outside has to
  // survive.
  Frames(19);
  EXPECT_EQ(t->position().x, 4.0f);  // the delay leaves it alone
  Frames(1 + 30);                    // the delay ends on frame 30, then half of the tween
  // The start is 4, not the 0 held when the tween was made, so half of the remaining 6 gives 7.
  EXPECT_NEAR(t->position().x, 4 + 6 * 0.5f, 1e-4f);
  Frames(30);
  EXPECT_EQ(t->position().x, 10.0f);
}

TEST_F(TweenTiming, WithoutDelayItStartsFromTheValueAtItsFirstStep) {
  Transform* t = Make();
  t->DOMoveY(10, 1.0f).SetEase(Ease::Linear);
  // The tween exists but has not stepped yet, so it picks up 6 as its start. Half-way to 10 is
  // then 8, where a start read at creation would give 5.
  t->SetPosition({0, 6, 0});  // same frame, before the tween phase
  Frames(30);
  EXPECT_NEAR(t->position().y, 8.0f, 1e-4f);
}

TEST_F(TweenTiming, RunsInScaledTimeUnlessSetToIgnoreTheTimeScale) {
  Transform* scaled = Make("scaled");
  Transform* unscaled = Make("unscaled");
  TweenHandle a = scaled->DOMoveX(1, 1.0f).SetEase(Ease::Linear);
  unscaled->DOMoveX(1, 1.0f).SetEase(Ease::Linear).SetUpdate(true);

  // With the scale at zero the scaled tween gets no time at all, while the other one covers half
  // of its second.
  Time::timeScale = 0;
  Frames(30);
  EXPECT_EQ(scaled->position().x, 0.0f);
  EXPECT_EQ(a.Elapsed(), 0.0f);
  EXPECT_NEAR(unscaled->position().x, 0.5f, 1e-4f);

  Time::timeScale = 0.1f;  // the strength tester's slow motion
  // 60 frames at a tenth of the speed give the scaled tween 0.1 s. The unscaled one gets a full
  // second and finishes.
  Frames(60);
  EXPECT_NEAR(scaled->position().x, 0.1f, 1e-4f);
  EXPECT_NEAR(a.Elapsed(), 0.1f, 1e-5f);
  EXPECT_EQ(unscaled->position().x, 1.0f);

  Time::timeScale = 1;
  // 0.1 s has been played already, so 54 frames supply the missing 0.9 s.
  Frames(54);
  EXPECT_EQ(scaled->position().x, 1.0f);
}

TEST_F(TweenTiming, DelayRunsInScaledTimeToo) {
  float value = 0;
  DOTween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.5f).SetDelay(0.5f);
  Time::timeScale = 0;
  // Twice as many frames as the delay needs pass here without using up any of it.
  Frames(60);
  Time::timeScale = 1;
  Frames(30);
  // The 30 running frames use up the delay exactly, with nothing left for the tween, so the value
  // has not moved yet.
  EXPECT_EQ(value, 0.0f);
  Frames(30);
  EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTiming, TimePastTheEndOfTheDelayGoesIntoTheTween) {
  float value = 0;
  DOTween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f)
      .SetDelay(0.1f)
      .SetEase(Ease::Linear);
  world.Frame(0.3);  // 0.1 s of delay, 0.2 s of tween
  EXPECT_NEAR(value, 0.2f, 1e-6f);
}

TEST_F(TweenTiming, ZeroDurationLandsOnTheFirstFrameAndCompletesOnce) {
  float value = 2;
  int completed = 0;
  DOTween::To([&] { return value; }, [&](float v) { value = v; }, 5.0f, 0).OnComplete([&] { ++completed; });
  Frames(1);
  EXPECT_EQ(value, 5.0f);
  // The extra frames would show a second callback if the finished tween were stepped again.
  Frames(5);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTiming, OnUpdateRunsOncePerFrameAfterTheValueChanged) {
  float value = 0;
  std::vector<float> seen;
  DOTween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.1f)
      .SetEase(Ease::Linear)
      .OnUpdate([&] { seen.push_back(value); });
  Frames(10);
  // 0.1 s is six frames, so the last four of the ten add no entry. ASSERT stops the test here
  // because the next lines index into the list.
  ASSERT_EQ(seen.size(), 6u);
  // Entry 2 is the third frame, 0.05 s in. It would hold a third instead of a half if the callback
  // ran before the setter.
  EXPECT_NEAR(seen[2], 0.5f, 1e-5f);
  EXPECT_EQ(seen.back(), 1.0f);
}

TEST_F(TweenTiming, WholeNumbersPassThroughRoundedValuesAndEndExactly) {
  int score = 0;
  std::vector<int> seen;
  DOTween::To([&] { return score; }, [&](int v) { score = v; }, 76, 2.5f)
      .SetEase(Ease::InOutCirc)
      .OnUpdate([&] { seen.push_back(score); });
  Frames(150);
  EXPECT_EQ(score, 76);
  // InOutCirc never goes backwards, so rounding it to whole numbers must not make a counting score
  // drop either.
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  // Halves round to even, as in the game's library.
  EXPECT_EQ(TweenValue<int>::Unpack(Vector4(2.5f, 0, 0, 0)), 2);
  // 3.5 goes up to 4 under either rule for halves. It is the 2.5 above, going down to 2, that
  // tells rounding to even from rounding away from zero.
  EXPECT_EQ(TweenValue<int>::Unpack(Vector4(3.5f, 0, 0, 0)), 4);
  EXPECT_EQ(TweenValue<int>::Unpack(Vector4(2.6f, 0, 0, 0)), 3);
}

TEST_F(TweenTiming, VectorsAndColoursTweenThroughGetterAndSetter) {
  Vector3 v(0, 0, 0);
  Color c(1, 0, 0, 1);
  DOTween::To([&] { return v; }, [&](const Vector3& x) { v = x; }, Vector3(2, 4, 6), 1.0f)
      .SetEase(Ease::Linear);
  DOTween::To([&] { return c; }, [&](Color x) { c = x; }, Color(0, 1, 0, 0), 1.0f).SetEase(Ease::Linear);
  Frames(15);
  // A quarter of the way, y has gained 1 of its 4, while red and alpha have each lost a quarter of
  // 1. Alpha is tweened like the other channels.
  EXPECT_NEAR(v.y, 1.0f, 1e-5f);
  EXPECT_NEAR(c.r, 0.75f, 1e-5f);
  EXPECT_NEAR(c.a, 0.75f, 1e-5f);
  Frames(45);
  EXPECT_EQ(v, Vector3(2, 4, 6));
  EXPECT_EQ(c, Color(0, 1, 0, 0));
}

TEST_F(TweenTiming, RelativeEndIsAnOffsetFromTheStart) {
  Transform* t = Make("hero", {0, 0, 12});
  // The offset is added to the start, so z ends at 12 + 50 = 62 and not at 50.
  t->DOMove(Vector3(0, 0, 50), 2.0f).SetRelative();
  Frames(120);
  EXPECT_EQ(t->position(), Vector3(0, 0, 62));
}

TEST_F(TweenTiming, DefaultEaseAppliesToTweensMadeAfterItIsSet) {
  float before = 0, after = 0;
  DOTween::To([&] { return before; }, [&](float v) { before = v; }, 1.0f, 1.0f);
  // The first tween keeps the ease it was made with. Half-way it reads 0.75 on OutQuad, while the
  // later one reads 0.5 on Linear.
  DOTween::defaultEaseType = Ease::Linear;
  DOTween::To([&] { return after; }, [&](float v) { after = v; }, 1.0f, 1.0f);
  Frames(30);
  EXPECT_NEAR(before, 0.75f, 1e-5f);
  EXPECT_NEAR(after, 0.5f, 1e-5f);
}

TEST_F(TweenTiming, PauseHoldsTheTweenAndPlayResumesIt) {
  float value = 0;
  TweenHandle h =
      DOTween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
  Frames(15);
  h.Pause();
  EXPECT_TRUE(h.IsActive());
  // A paused tween stays active, so a check for activity alone cannot tell it from a running one.
  EXPECT_FALSE(h.IsPlaying());
  Frames(30);
  EXPECT_NEAR(value, 0.25f, 1e-5f);
  h.Play();
  // 15 frames were played before the pause and the 30 paused ones do not count, so 45 remain of
  // the 60.
  Frames(45);
  EXPECT_EQ(value, 1.0f);
}
