#pragma once

namespace engine {

// A start value: a constant, or uniformly random between two bounds for each particle.
struct MinMaxFloat {
  float min = 0;
  float max = 0;

  constexpr MinMaxFloat() = default;
  constexpr MinMaxFloat(float constant) : min(constant), max(constant) {}
  constexpr MinMaxFloat(float low, float high) : min(low), max(high) {}
  constexpr bool isConstant() const { return min == max; }
};

}  // namespace engine
