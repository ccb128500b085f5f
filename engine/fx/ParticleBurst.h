#pragma once

namespace engine {

// `count` particles at once when the system's cycle time reaches `time` (seconds), in every loop.
struct ParticleBurst {
  float time = 0;
  int count = 30;
};

}  // namespace engine
