#pragma once
#include "engine/math/Color.h"

namespace engine {

// A start colour: a constant, or for each particle a random point between two colours.
struct MinMaxColor {
  Color min = Color::white();
  Color max = Color::white();

  constexpr MinMaxColor() = default;
  constexpr MinMaxColor(const Color& constant) : min(constant), max(constant) {}
  constexpr MinMaxColor(const Color& a, const Color& b) : min(a), max(b) {}
  constexpr bool isConstant() const { return min == max; }
};

}  // namespace engine
