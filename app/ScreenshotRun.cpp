#include "app/ScreenshotRun.h"

#include <algorithm>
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
#include "engine/platform/PlayArea.h"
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
  engine::RenderSystem::BakeFontsAhead();  // while the context opens and the level plays to --at
  std::string error;
  if (!engine::OffscreenContext::Shared(&error)) {
    std::cerr << "No offscreen OpenGL ES context for the screenshot: " << error << "\n";
    return 1;
  }
  engine::AudioSystem::SetDeviceEnabled(false);
  // A fresh player's progress, kept in memory: the same shot every time, and the saves untouched.
  engine::PlayerPrefs::Use(std::make_unique<engine::MemoryPreferenceStore>());
  // The window's shape: the game sees only its 9:16 play area, drawn centred with black bars.
  int imageWidth = kWidth, imageHeight = kHeight;
  if (!options_.size.empty()) ParseSize(options_.size, imageWidth, imageHeight);
  const engine::PlayArea area = engine::PlayArea::Fit(imageWidth, imageHeight);
  engine::Screen::SetResolution(area.width, area.height);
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

  // The renderer is made before the frames it draws: their render phases find the ground under
  // the blob shadows.
  auto& renderer = world.Get<engine::RenderSystem>();
  Autopilot pilot(input, *ParseSkill(options_.skill), options_.seed, *ParseGoal(options_.goal));
  const double levelStart = engine::Time::timeAsDouble;
  const std::string scene = world.activeSceneName();
  // A bound on frames as well as on game time: a paused game lets no time pass.
  const long maxFrames = static_cast<long>(options_.at * 60.0 * 4) + 600;
  for (long frame = 0; frame < maxFrames && engine::Time::timeAsDouble - levelStart < options_.at; ++frame) {
    pilot.BeforeFrame();
    world.Frame(1.0 / 60.0);
  }

  engine::OffscreenTarget target(area.width, area.height);
  int width = 0, height = 0;
  if (!target.BeginFrame(width, height) || !renderer.Draw(width, height)) {
    std::cerr << "The frame could not be drawn (see the log).\n";
    return 1;
  }
  target.EndFrame();
  std::vector<uint8_t> pixels = target.ReadPixels();
  if (imageWidth != width || imageHeight != height) {
    std::vector<uint8_t> framed(static_cast<size_t>(imageWidth) * imageHeight * 4, 0);
    for (size_t i = 3; i < framed.size(); i += 4) framed[i] = 255;
    const int top = imageHeight - area.y - area.height;  // the pixels run top to bottom
    for (int row = 0; row < height; ++row)
      std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(row) * width * 4, static_cast<size_t>(width) * 4,
                  framed.begin() + (static_cast<std::ptrdiff_t>(row + top) * imageWidth + area.x) * 4);
    pixels = std::move(framed);
    width = imageWidth;
    height = imageHeight;
  }
  if (!engine::PngWriter::Write(options_.screenshot, width, height, pixels)) {
    std::cerr << "Cannot write " << options_.screenshot << "\n";
    return 1;
  }
  engine::Log::Info("screenshot of level " + scene + " at " + std::to_string(options_.at) + " s written to " +
                    options_.screenshot);
  return 0;
}
