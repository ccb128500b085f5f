#pragma once
#include <cstdint>

namespace engine {

// Frame timing as game code reads it. The world writes these; inside FixedUpdate `deltaTime`
// reads the fixed step, as in the phone engine.
struct Time {
  static inline float deltaTime = 0;
  static inline float unscaledDeltaTime = 0;
  static inline float smoothDeltaTime = 0;
  static inline float fixedDeltaTime = 0.02f;
  static inline float time = 0;  // scaled game time since start
  static inline float unscaledTime = 0;
  static inline float fixedTime = 0;
  static inline float timeScale = 1;
  // The longest frame the engine simulates; bounds fixed-step catch-up after a stall.
  static inline float maximumDeltaTime = 1.0f / 3.0f;
  static inline uint64_t frameCount = 0;
  // The same clocks in double precision, for waits that must not drift.
  static inline double timeAsDouble = 0;
  static inline double unscaledTimeAsDouble = 0;
  static inline double fixedTimeAsDouble = 0;
  // Wall-clock seconds of frames handed to the world, paused ones included.
  static inline double realtimeSinceStartup = 0;

  static void Reset();
};

}  // namespace engine
