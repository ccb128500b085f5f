#pragma once
#include <gtest/gtest.h>

#include "engine/math/Types.h"

// Component-wise closeness for vectors, reporting which component is off.
inline void ExpectNear(const engine::Vector3& a, const engine::Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
