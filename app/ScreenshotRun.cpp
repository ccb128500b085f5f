#include "app/ScreenshotRun.h"

#include <iostream>
#include <memory>
#include <string>

#include "app/autopilot/Autopilot.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/platform/Screen.h"
#include "engine/render/gl/OffscreenContext.h"
#include "engine/render/gl/OffscreenTarget.h"
#include "engine/render/gl/PngWriter.h"
#include "engine/render/gl/RenderSystem.h"
#include "engine/storage/MemoryPreferenceStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/scenes/LevelScenes.h"
#include "game/core/SavedData.h"

int ScreenshotRun::Run() {
  std::string error;
  if (!engine::OffscreenContext::Shared(&error)) {
    std::cerr << "No offscreen OpenGL ES context for the screenshot: " << error << "\n";
    return 1;
  }
  engine::AudioSystem::SetDeviceEnabled(false);
  // A fresh player's progress, kept in memory: the same shot every time, and the saves untouched.
  engine::PlayerPrefs::Use(std::make_unique<engine::MemoryPreferenceStore>());
  engine::Screen::SetResolution(kWidth, kHeight);
  engine::World world;
  engine::Random::InitState(options_.seed);
  engine::ScriptedInput& input = engine::ScriptedInput::Install();
  world.SetBuildList(LevelScenes::BuildList());
  const int levels = static_cast<int>(world.buildList().size()) - 1;
  if (options_.level < 1 || options_.level > levels) {
    std::cerr << "There is no level " << options_.level << " (levels 1 to " << levels << ").\n";
    return 1;
  }
  // The menu makes the long-lived services and asks for level 1; the asked level takes its place,
  // saved as a player's progress who reached it, so the HUD shows its number.
  world.LoadSceneNow(0);
  if (SavedData* saved = SavedData::instance.get()) {
    saved->SetLevelNumber(options_.level);
    saved->SetSavedScene(std::to_string(options_.level));
    engine::PlayerPrefs::SetInt(saved->levelNumberEndless, options_.level);
  }
  world.LoadScene(std::to_string(options_.level));
  world.Frame(1.0 / 60.0);
  if (world.activeSceneName() != std::to_string(options_.level)) {
    std::cerr << "Level " << options_.level << " could not be loaded (see the log).\n";
    return 1;
  }

  Autopilot pilot(input, *ParseSkill(options_.skill), options_.seed, *ParseGoal(options_.goal));
  const double levelStart = engine::Time::timeAsDouble;
  const std::string scene = world.activeSceneName();
  // A bound on frames as well as on game time: a paused game lets no time pass.
  const long maxFrames = static_cast<long>(options_.at * 60.0 * 4) + 600;
  for (long frame = 0; frame < maxFrames && engine::Time::timeAsDouble - levelStart < options_.at; ++frame) {
    pilot.BeforeFrame();
    world.Frame(1.0 / 60.0);
  }

  engine::OffscreenTarget target(kWidth, kHeight);
  int width = 0, height = 0;
  auto& renderer = world.Get<engine::RenderSystem>();
  if (!target.BeginFrame(width, height) || !renderer.Draw(width, height)) {
    std::cerr << "The frame could not be drawn (see the log).\n";
    return 1;
  }
  target.EndFrame();
  if (!engine::PngWriter::Write(options_.screenshot, width, height, target.ReadPixels())) {
    std::cerr << "Cannot write " << options_.screenshot << "\n";
    return 1;
  }
  engine::Log::Info("screenshot of level " + scene + " at " + std::to_string(options_.at) + " s written to " +
                    options_.screenshot);
  return 0;
}
