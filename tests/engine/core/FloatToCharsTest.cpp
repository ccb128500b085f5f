// The browser build's floating-point to_chars must write exactly what the standard library writes
// on the desktop: level problems, column labels and mesh keys are built from these texts.
#include "engine/core/web/FloatToChars.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>

namespace {

// Callers pass 9 for float and 17 for double, the significant digits that are enough to read any
// value of the type back unchanged. The text has no terminating zero, so result.ptr marks its end.
template <class T>
std::string Ours(T value, int maxDigits) {
  char text[64];
  auto result = bellstrike_web::ShortestToChars(text, text + sizeof text, value, maxDigits);
  EXPECT_EQ(result.ec, std::errc());
  return std::string(text, result.ptr);
}

template <class T>
std::string Standard(T value) {
  char text[64];
  auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

TEST(FloatToChars, WritesWhatTheStandardLibraryWritesForFloats) {
  // The comparison is on text, so -0.0 must keep its sign. The extremes are here too: the largest
  // finite float, the smallest normal one, and 1e-45f, which rounds to the smallest subnormal.
  const float cases[] = {0.0f, -0.0f, 1.0f, -1.0f, 7.6f, 100.0f, 0.1f, 0.5f, 1e-5f, 1.5e-7f, 123456.0f, 1e6f,
                         1e7f, 12345678.0f, 3.4028235e38f, 1.17549435e-38f, 1e-45f, 0.30000001f, 2.5f, 1e10f,
                         -273.15f, 0.001f, 1234.5f, 9.999999f};
  for (float value : cases) EXPECT_EQ(Ours(value, 9), Standard(value)) << value;
  std::mt19937 random(7);
  std::uniform_real_distribution<float> mantissa(-1000.0f, 1000.0f);
  std::uniform_int_distribution<int> exponent(-30, 30);
  for (int i = 0; i < 5000; ++i) {
    // A mantissa within ±1000 scaled by 2^-30 to 2^30 reaches about 1e12 in size at the top and
    // tiny fractions at the bottom, so both fixed and exponent notation come up.
    const float value = std::ldexp(mantissa(random), exponent(random));
    ASSERT_EQ(Ours(value, 9), Standard(value)) << value;
  }
}

TEST(FloatToChars, WritesWhatTheStandardLibraryWritesForDoubles) {
  const double cases[] = {0.0, 1.0, 0.1, 7.6, 1e21, 1e22, 123456789012345680.0, 5e-324, 0.3, 2.0 / 3.0, 1e-7, 100.0};
  for (double value : cases) EXPECT_EQ(Ours(value, 17), Standard(value)) << value;
  std::mt19937_64 random(11);
  std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
  std::uniform_int_distribution<int> exponent(-200, 200);
  for (int i = 0; i < 5000; ++i) {
    const double value = std::ldexp(mantissa(random), exponent(random));
    ASSERT_EQ(Ours(value, 17), Standard(value)) << value;
  }
}

// 1234.5 needs six characters and the buffer has three. As with std::to_chars, the failure returns
// the buffer's end as ptr.
TEST(FloatToChars, ReportsATooSmallBuffer) {
  char text[3];
  auto result = bellstrike_web::ShortestToChars(text, text + sizeof text, 1234.5f, 9);
  EXPECT_EQ(result.ec, std::errc::value_too_large);
  EXPECT_EQ(result.ptr, text + sizeof text);
}

}  // namespace
