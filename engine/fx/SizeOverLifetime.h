#pragma once

namespace engine {

// When enabled, a particle's size is its start size times a factor running linearly from `start`
// at birth to `end` at death.
struct SizeOverLifetime {
  bool enabled = false;
  float start = 1;
  float end = 1;
};

}  // namespace engine
