#pragma once
#include "engine/math/Color.h"

namespace engine {

// When enabled, a particle's colour is its start colour times a colour that runs from `start` at
// birth to `end` at death (an `end` with alpha 0 fades particles out).
struct ColorOverLifetime {
  bool enabled = false;
  Color start = Color::white();
  Color end = Color::white();
};

}  // namespace engine
