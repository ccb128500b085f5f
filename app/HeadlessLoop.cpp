#include "app/HeadlessLoop.h"

#include "app/StartClock.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/platform/StopSignal.h"
#include "game/scenes/LevelScenes.h"

int HeadlessLoop::Run() {
  // No sound device headless: the game runs silently and every play is still recorded.
  engine::AudioSystem::SetDeviceEnabled(false);
  engine::World world;
  engine::Random::InitState(options_.seed);
  // Headless input comes from code (the autopilot, scripted runs) through the same path as a device.
  engine::ScriptedInput::Install();
  world.SetBuildList(LevelScenes::BuildList());
  world.LoadSceneNow(0);
  long frame = 0;
  for (; (options_.frames < 0 || frame < options_.frames) && !engine::StopSignal::requested(); ++frame) {
    world.Frame(1.0 / 60.0);
    StartClock::FirstFrameDone();
  }
  engine::Log::Info("headless run ended after " + std::to_string(frame) + " frames");
  return 0;
}
