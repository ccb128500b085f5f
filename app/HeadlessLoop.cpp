#include "app/HeadlessLoop.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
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
  for (long frame = 0; options_.frames < 0 || frame < options_.frames; ++frame) world.Frame(1.0 / 60.0);
  engine::Log::Info("headless run ended after " + std::to_string(options_.frames) + " frames");
  return 0;
}
