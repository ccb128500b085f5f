/*
 * Puts every clock back to its starting value, the float and double versions together so that they
 * agree.
 */
#include "engine/core/Time.h"

namespace engine {

void Time::Reset() {
  deltaTime = unscaledDeltaTime = smoothDeltaTime = 0;
  fixedDeltaTime = 0.02f;
  time = unscaledTime = fixedTime = 0;
  timeScale = 1;
  maximumDeltaTime = 1.0f / 3.0f;
  frameCount = 0;
  timeAsDouble = unscaledTimeAsDouble = fixedTimeAsDouble = 0;
  realtimeSinceStartup = 0;
}

}  // namespace engine
