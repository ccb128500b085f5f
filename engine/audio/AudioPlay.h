#pragma once
#include <cstdint>
#include <string_view>

namespace engine {

// One play that a source asked for, as the audio system records it (with or without a device).
// `audible` is false for a muted source or a volume of 0: such a play is recorded but did not
// sound. The listener's pause and volume, which act on all sound alike, are not part of it.
struct AudioPlay {
  // Kept by AudioNames for the whole run.
  std::string_view clipName;
  std::string_view sourceName;  // the source's object
  float volume = 1;        // the source's volume times the one-shot's scale
  float time = 0;          // game time (Time::time) of the request
  uint64_t frame = 0;
  bool oneShot = false;
  bool audible = true;
};

}  // namespace engine
