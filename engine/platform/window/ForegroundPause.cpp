#include "engine/platform/window/ForegroundPause.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

namespace engine {

void ForegroundPause::Update(bool foreground) {
  if (foreground != background_) return;  // no change
  background_ = !foreground;
  world_.SetPaused(World::PauseReason::Focus, background_);
  PauseSounds(background_);
}

void ForegroundPause::PauseSounds(bool paused) {
  if (!AudioSystem::deviceOpen()) return;
  AudioDevice& device = AudioDevice::Instance();
  // Sounds the game itself holds paused stay paused when the window comes back.
  if (!paused && AudioListener::pause) return;
  for (int voice = 0; voice < AudioDevice::kPoolSize; ++voice) device.SetPaused(voice, paused);
}

}  // namespace engine
