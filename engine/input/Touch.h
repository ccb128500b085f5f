#pragma once
#include "engine/math/Types.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

// The one pointer seen as a touch: a finger on the phone, the first mouse button on the desktop.
struct Touch {
  int fingerId = 0;
  Vector2 position{0, 0};       // pixels, origin at the bottom-left of the screen
  Vector2 deltaPosition{0, 0};  // moved since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
