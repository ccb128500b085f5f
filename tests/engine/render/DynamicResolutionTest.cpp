#include "engine/render/DynamicResolution.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <vector>

using namespace engine;

namespace {

constexpr double kTarget = 1000.0 / 60.0;

// A machine whose frame is bound by filling pixels: `fullMs` at full size, less with the area drawn,
// and never quicker than the display's refresh.
std::function<double(float)> FillBound(double fullMs) {
  return [fullMs](float scale) { return std::max(kTarget, fullMs * scale * scale); };
}

// Runs `frames` frames on `machine`; the scale after each frame.
std::vector<float> Play(DynamicResolution& dr, const std::function<double(float)>& machine, int frames) {
  std::vector<float> scales;
  for (int i = 0; i < frames; ++i) {
    dr.AddFrame(machine(dr.scale()));
    scales.push_back(dr.scale());
  }
  return scales;
}

int Changes(const std::vector<float>& scales, size_t from = 0) {
  int n = 0;
  for (size_t i = std::max<size_t>(from, 1); i < scales.size(); ++i) n += scales[i] != scales[i - 1];
  return n;
}

TEST(DynamicResolution, SettlesOnTheLargestScaleTheMachineDrawsInTime) {
  struct Case {
    double fullMs;  // a frame's time at full size
    float settled;  // worked out by hand from the area each scale draws
  };
  const Case cases[] = {
      {12, 1.0f},    // quick enough as it is
      {21.7, 0.9f},  // 0.9 draws in 17.6 ms: a little over the refresh, inside the band that holds
      {25, 0.8f},    // 0.9 would take 20.3 ms, 0.8 16 ms
      {40, 0.6f},    // 0.7 would take 19.6 ms, 0.6 14.4 ms
      {100, 0.5f},   // nothing is quick enough: the smallest scale, no further
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fullMs);
    DynamicResolution dr;
    const std::vector<float> scales = Play(dr, FillBound(c.fullMs), 2 * 60 * 60);
    // Where it spends the second minute (a try of the next scale up now and then aside).
    const std::vector<float> second(scales.begin() + 60 * 60, scales.end());
    EXPECT_GT(std::count(second.begin(), second.end(), c.settled), static_cast<long>(second.size() * 9 / 10));
    EXPECT_GE(*std::min_element(scales.begin(), scales.end()), 0.5f);
    EXPECT_LE(*std::max_element(scales.begin(), scales.end()), 1.0f);
  }
}

TEST(DynamicResolution, ASlowStartDropsAsFarAsTheExcessSaysInOneWindow) {
  DynamicResolution dr;
  const std::vector<float> scales = Play(dr, FillBound(40), DynamicResolution::kWindowFrames);
  // 40 ms is 2.4 times the budget: the side shrinks by its root, to 0.645, so to 0.6 at once.
  EXPECT_FLOAT_EQ(scales.back(), 0.6f);
  EXPECT_FLOAT_EQ(scales[DynamicResolution::kWindowFrames - 2], 1.0f);  // not before the window is full
}

TEST(DynamicResolution, HitchesAndLongPausesMoveNothing) {
  DynamicResolution dr;
  // Nine frames in twenty taking 100 ms leave the median on time; a scene loading for seconds is no
  // frame to judge drawing by.
  for (int i = 0; i < 200; ++i) dr.AddFrame(i % 20 < 9 ? 100 : kTarget);
  EXPECT_FLOAT_EQ(dr.scale(), 1.0f);
  for (int i = 0; i < 100; ++i) EXPECT_FALSE(dr.AddFrame(2000));
  EXPECT_FLOAT_EQ(dr.scale(), 1.0f);
  for (double bad : {0.0, -5.0, std::nan("")}) EXPECT_FALSE(dr.AddFrame(bad));
  // A window half filled with slow frames before a pause starts over after it.
  for (int i = 0; i < DynamicResolution::kWindowFrames - 1; ++i) dr.AddFrame(40);
  dr.Restart();
  for (int i = 0; i < DynamicResolution::kWindowFrames; ++i) dr.AddFrame(i == 0 ? 40 : kTarget);
  EXPECT_FLOAT_EQ(dr.scale(), 1.0f);
}

TEST(DynamicResolution, FramesBetweenOnTimeAndSlowHoldTheScale) {
  DynamicResolution dr;
  Play(dr, FillBound(25), 20);  // down to 0.8
  ASSERT_FLOAT_EQ(dr.scale(), 0.8f);
  // 18 ms: neither on time (17.7) nor slow (19.2), for a minute.
  const std::vector<float> scales = Play(dr, [](float) { return 18.0; }, 60 * 60);
  EXPECT_EQ(Changes(scales), 0);
  EXPECT_FLOAT_EQ(dr.scale(), 0.8f);
}

TEST(DynamicResolution, AScaleJustTooMuchIsTriedEverLessOften) {
  // 0.8 is on time and 0.9 slow: every step up to 0.9 is taken back within a window, and the next
  // try waits twice as long, up to the longest wait.
  DynamicResolution::Settings settings;
  DynamicResolution dr(settings);
  const int frames = 10 * 60 * 60;  // ten minutes at 60 frames a second
  const std::vector<float> scales = Play(dr, FillBound(25), frames);
  std::vector<int> tries;  // frames at which 0.9 was tried
  for (size_t i = 1; i < scales.size(); ++i)
    if (scales[i] > scales[i - 1]) {
      EXPECT_FLOAT_EQ(scales[i], 0.9f);
      tries.push_back(static_cast<int>(i));
    }
  ASSERT_GE(tries.size(), 4u);
  const int window = DynamicResolution::kWindowFrames, longest = settings.maxCalmWindows * window;
  for (size_t i = 2; i < tries.size(); ++i) {
    const int gap = tries[i] - tries[i - 1], before = tries[i - 1] - tries[i - 2];
    EXPECT_GE(gap, std::min(2 * before - 2 * window, longest)) << "try " << i;
  }
  // Every try is taken back after one window, so few frames are drawn at the slow scale.
  const long slow = std::count(scales.begin(), scales.end(), 0.9f);
  EXPECT_LE(slow, static_cast<long>(tries.size()) * window);
  // In the last five minutes no more changes than a try each longest wait allows.
  const int allowed = 2 * (frames / 2 / longest + 2);
  EXPECT_LE(Changes(scales, frames / 2), allowed);
}

TEST(DynamicResolution, AScaleOnTheEdgeOfSlowDoesNotFlapInNoisyFrames) {
  // 0.8 takes 18.6 ms, between on time and slow, and each frame varies by up to a tenth: about one
  // window in ten at 0.8 comes out slow, at any time after the step up to it, not just at once.
  std::mt19937 random(7);
  std::uniform_real_distribution<double> noise(0.9, 1.1);
  const auto machine = [&](float scale) { return FillBound(29)(scale) * noise(random); };
  DynamicResolution::Settings settings;
  DynamicResolution dr(settings);
  const int frames = 10 * 60 * 60;
  const std::vector<float> scales = Play(dr, machine, frames);
  EXPECT_GE(*std::min_element(scales.begin() + frames / 2, scales.end()), 0.7f);
  const int longest = settings.maxCalmWindows * DynamicResolution::kWindowFrames;
  EXPECT_LE(Changes(scales, frames / 2), 2 * (frames / 2 / longest + 2));
}

TEST(DynamicResolution, ComesBackUpStepByStepWhenTheLoadGoes) {
  DynamicResolution dr;
  Play(dr, FillBound(40), 200);
  ASSERT_FLOAT_EQ(dr.scale(), 0.6f);
  const std::vector<float> scales = Play(dr, FillBound(10), 60 * 60);
  EXPECT_FLOAT_EQ(scales.back(), 1.0f);
  for (size_t i = 1; i < scales.size(); ++i) EXPECT_LE(scales[i] - scales[i - 1], 0.1f + 1e-5f);
  // Steps that hold keep the waits short: the way back takes seconds, not minutes.
  const auto top = std::find(scales.begin(), scales.end(), 1.0f);
  EXPECT_LT(top - scales.begin(), 60 * 20);
}

TEST(DynamicResolution, SettingsOutsideTheUsualStillStayInRange) {
  struct Case {
    float minScale, maxScale, step;
  };
  // A step that does not divide the range ends on the smallest scale; a range of one scale never moves.
  const Case cases[] = {{0.5f, 1.0f, 0.15f}, {0.7f, 0.7f, 0.1f}, {0.4f, 0.9f, 0.25f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    DynamicResolution::Settings s;
    s.minScale = c.minScale;
    s.maxScale = c.maxScale;
    s.step = c.step;
    DynamicResolution dr(s);
    EXPECT_FLOAT_EQ(dr.scale(), c.maxScale);
    const std::vector<float> slow = Play(dr, FillBound(200), 2000);
    EXPECT_FLOAT_EQ(slow.back(), c.minScale);
    const std::vector<float> quick = Play(dr, FillBound(5), 20000);
    EXPECT_FLOAT_EQ(quick.back(), c.maxScale);
  }
}

}  // namespace
