#include "app/WindowLoop.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <memory>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "app/AttemptWatch.h"
#include "app/FrameTally.h"
#include "app/PlayCommand.h"
#include "app/StartClock.h"
#include "app/autopilot/Autopilot.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/platform/StopSignal.h"
#include "engine/platform/window/ForegroundPause.h"
#include "engine/render/gl/RenderSystem.h"
#include "engine/platform/window/Window.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/art/AppIcon.h"
#include "game/scenes/LevelScenes.h"
#include "game/ui/PauseMenu.h"

namespace {

// The window's place and size are remembered between runs with the saves; the command line wins.
engine::Window::Placement RememberedPlacement(const Options& options) {
  using engine::PlayerPrefs;
  engine::Window::Placement p;
  if (PlayerPrefs::HasKey("WindowWidth")) {
    p.x = PlayerPrefs::GetInt("WindowX", -1);
    p.y = PlayerPrefs::GetInt("WindowY", -1);
    p.width = std::clamp(PlayerPrefs::GetInt("WindowWidth", 0), 0, 16384);
    p.height = std::clamp(PlayerPrefs::GetInt("WindowHeight", 0), 0, 16384);
    if (p.width < 90 || p.height < 90) p.width = p.height = 0;  // a broken value: fit the monitor again
    p.fullScreen = PlayerPrefs::GetInt("WindowFullScreen", 0) == 1;
  }
  int w = 0, h = 0;
  if (!options.size.empty() && ParseSize(options.size, w, h)) p.width = w, p.height = h;
  if (options.fullScreen) p.fullScreen = true;
  if (options.windowed) p.fullScreen = false;
  return p;
}

void Remember(const engine::Window::Placement& p) {
  using engine::PlayerPrefs;
  PlayerPrefs::SetInt("WindowX", p.x);
  PlayerPrefs::SetInt("WindowY", p.y);
  PlayerPrefs::SetInt("WindowWidth", p.width);
  PlayerPrefs::SetInt("WindowHeight", p.height);
  PlayerPrefs::SetInt("WindowFullScreen", p.fullScreen ? 1 : 0);
  PlayerPrefs::Save();
}

}  // namespace

int WindowLoop::Run() {
  engine::RenderSystem::BakeFontsAhead();  // while the window and its context open
  // The icon is drawn meanwhile too.
  std::future<std::vector<engine::Window::IconImage>> icons = std::async(std::launch::async, [] {
    return std::vector<engine::Window::IconImage>{
        {16, AppIcon::Draw(16)}, {32, AppIcon::Draw(32)}, {48, AppIcon::Draw(48)}, {128, AppIcon::Draw(128)}};
  });
  std::string error;
  std::unique_ptr<engine::Window> window =
      engine::Window::Open(RememberedPlacement(options_), "Bellstrike", &error);
  if (!window) {
    std::cerr << "Bellstrike cannot open its window: " << error
              << "\nUse --headless to run without one, or --screenshot FILE to draw a frame offscreen.\n";
    return 1;
  }
  window->SetIcon(icons.get());
  engine::AudioSystem::SetDeviceEnabled(true);  // no device simply means silence
  bool stuck = false;
  {
    // The world goes before the window: its renderer frees GL resources in the window's context.
    engine::World world;
    engine::Random::InitState(options_.seed);
    world.Get<engine::InputSystem>().SetSource(window->input());
    // With --play the autopilot plays in the window, on the same fixed frames as headless, and the
    // attempts' records go to standard output; the mouse is not read meanwhile.
    std::unique_ptr<Autopilot> pilot;
    AttemptWatch watch;
    int played = 0;
    if (options_.play > 0) {
      engine::ScriptedInput& scripted = engine::ScriptedInput::Install();
      pilot = std::make_unique<Autopilot>(scripted, *ParseSkill(options_.skill), options_.seed,
                                          *ParseGoal(options_.goal));
      if (options_.playLevel) pilot->PickLevelFirst(*options_.playLevel);
    }
    engine::RenderSystem& renderer = world.Get<engine::RenderSystem>();
    renderer.SetTarget(window.get());
    world.SetBuildList(LevelScenes::BuildList());
    world.LoadSceneNow(0);

    engine::ForegroundPause background(world);
    FrameTally tally(engine::Application::targetFrameRate > 0 ? engine::Application::targetFrameRate : 60);
    double previous = engine::Window::Now();
    bool first = true;
    double due = engine::Window::Now();  // when the current frame is due to end
    while (!window->ShouldClose() && !engine::Application::quitRequested() && !engine::StopSignal::requested()) {
      window->PollEvents();
      if (window->TakeOverlayToggles() % 2) renderer.showStats = !renderer.showStats;
      const bool wasInBackground = background.inBackground();
      background.Update(window->foreground());
      // Away from the window, the pause menu comes up and says "Paused"; coming back, the game waits
      // for Resume or a tap, so no run goes on unseen. The autopilot plays on its own clock.
      if (!pilot && background.inBackground() && !wasInBackground)
        if (PauseMenu* menu = PauseMenu::instance.get()) menu->Open();
      const int fps = engine::Application::targetFrameRate > 0 ? engine::Application::targetFrameRate : 60;
      const double now = engine::Window::Now();
      // Back from the background, the game goes on by one ordinary frame, not by the time it was away.
      const double delta = wasInBackground ? 1.0 / fps : now - previous;
      previous = now;
      if (pilot) {
        pilot->BeforeFrame();
        world.Frame(1.0 / 60.0);
        if (auto line = watch.AfterFrame()) {
          std::cout << line->dump() << "\n" << std::flush;
          if (++played >= options_.play) break;
        } else if (watch.secondsWithoutProgress() > PlayCommand::kStuckSeconds) {
          std::cerr << "Stuck on " << AttemptWatch::ScreenName() << ": nothing moved on for "
                    << PlayCommand::kStuckSeconds << " s of game time.\n";
          stuck = true;
          break;
        }
      } else {
        world.Frame(delta);
      }
      StartClock::FirstFrameDone();
      const double frameEnd = engine::Window::Now();
      engine::FrameStats& stats = renderer.stats();
      stats.updateMs = (frameEnd - now) * 1000.0 - renderer.lastStats().renderMs;
      stats.frameMs = delta * 1000.0;
      // Foreground frames count (a minimised window idles on purpose); the first carries the start-up.
      if (!first && !wasInBackground && !background.inBackground()) tally.Add(stats.frameMs);
      first = false;

      // Hold the frame rate; a minimised window has nothing to draw and idles longer.
      // Frames are due at fixed steps from one another, not from when each began, so a sleep that
      // wakes a little late does not make the next frame late too; a frame that ran long moves the
      // schedule on rather than rushing the ones after it.
      const double frameSeconds = background.inBackground() ? 0.1 : 1.0 / fps;
      due = std::max(due + frameSeconds, engine::Window::Now() - frameSeconds);
      const double wait = due - engine::Window::Now();
      if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
    engine::Log::Info("window frames: " + tally.Summary());
    Remember(window->placement());
  }
  engine::Log::Info("window closed");
  return stuck ? 1 : 0;
}
