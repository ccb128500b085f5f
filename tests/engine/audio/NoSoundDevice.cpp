// Every test in this binary runs as a headless game does: the sound device stays closed, whichever
// suite plays a sound first.
#include "engine/audio/AudioSystem.h"

namespace {

const bool kDeviceClosedForTests = [] {
  engine::AudioSystem::SetDeviceEnabled(false);
  return true;
}();

}  // namespace
