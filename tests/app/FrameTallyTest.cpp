/*
 * Five frames sum to 93.0 ms, so the mean is 18.6; only the 25.0 ms frame is late, and an empty
 * tally reports zeros without dividing.
 */
#include "app/FrameTally.h"

#include <gtest/gtest.h>

TEST(FrameTally, CountsFramesOverTheBudgetWithALittleSlackAndSumsThemUp) {
  FrameTally tally(60);
  EXPECT_EQ(tally.Summary(), "0 frames, mean 0.0 ms, slowest 0.0 ms, 0 over the 16.7 ms budget");
  for (double ms : {16.0, 17.5, 18.0, 25.0, 16.5}) tally.Add(ms);  // 18.3 ms is still on time
  EXPECT_EQ(tally.frames(), 5);
  EXPECT_EQ(tally.late(), 1);
  EXPECT_EQ(tally.Summary(), "5 frames, mean 18.6 ms, slowest 25.0 ms, 1 over the 16.7 ms budget");
}
