#pragma once
#include "engine/core/Component.h"

namespace engine {

// Where sound is heard. Every sound here is 2D, so the component itself holds nothing; the statics
// act on all sound at once and are read by the audio system each frame.
class AudioListener : public Component {
 public:
  // Pauses every sound, and holds sounds started meanwhile, until cleared: the app's pause.
  static inline bool pause = false;
  // Master volume over every sound, 0 to 1.
  static inline float volume = 1;
};

}  // namespace engine
