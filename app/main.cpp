#include <CLI/CLI.hpp>
#include <iostream>

#include "app/HeadlessLoop.h"
#include "app/LevelCheckCommand.h"
#include "app/Options.h"
#include "app/PlayCommand.h"
#include "app/ScreenshotRun.h"
#include "app/WindowLoop.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/SqlitePreferenceStore.h"

int main(int argc, char** argv) {
  CLI::App cli{"Bellstrike: a one-finger runner. Drag to steer, gather partners, ring the bell."};
  Options options;
  bool version = false;
  cli.add_flag("--version", version, "Print the version and exit");
  cli.add_flag("--headless", options.headless, "Run without a window or sound device, on fixed 1/60 s frames");
  cli.add_option("--frames", options.frames, "Headless: stop after this many frames")->check(CLI::NonNegativeNumber);
  cli.add_option("--data-dir", options.dataDir, "Folder for saves, caches and the log (default $XDG_DATA_HOME/bellstrike)");
  cli.add_option("--seed", options.seed, "Seed of the shared random generator");
  LevelCheckCommand::AddOptions(cli, options.checkLevels);
  cli.add_option("--screenshot", options.screenshot, "Play headless to --at seconds of --level and write that frame as a PNG");
  CLI::Option* level =
      cli.add_option("--level", options.level, "The level to play: for --screenshot, and the pick for --play")
          ->check(CLI::PositiveNumber);
  CLI::Option* play = cli.add_option("--play", options.play, "Headless: the autopilot plays this many level attempts")
                          ->check(CLI::PositiveNumber);
  cli.add_option("--at", options.at, "Screenshot: seconds of game time into the level")->check(CLI::NonNegativeNumber);
  cli.add_option("--skill", options.skill, "The autopilot's timing at the strength tester: perfect, great, bad or mixed")
      ->check(CLI::IsMember({"perfect", "great", "bad", "mixed"}));
  cli.add_option("--goal", options.goal,
                 "What the autopilot plays for: win, lose (runs into what ends a run, retries without the "
                 "revive) or shop (opens the hammer shop on the start screen; screenshots only)")
      ->check(CLI::IsMember({"win", "lose", "shop"}));
  cli.add_flag("--test-ads", options.testAds, "Open the house-ads developer panel at start (F2 toggles it)")
      ->group("Developer");
  cli.add_flag("--dev", options.dev, "Turn on the developer keys: Delete wipes the saves (asks first), R reloads a "
               "level with a strength tester, F2 toggles the house-ads panel")->group("Developer");
  CLI::Option* full = cli.add_flag("--fullscreen", options.fullScreen, "Start fullscreen (F11 toggles)")->group("Window");
  cli.add_flag("--windowed", options.windowed, "Start in a window")->group("Window")->excludes(full);
  cli.add_option("--size", options.size, "Window size WxH in pixels (default: remembered, else fits the monitor); "
                 "also the --screenshot size")
      ->group("Window")
      ->check([](const std::string& text) {
        int w = 0, h = 0;
        return ParseSize(text, w, h) ? std::string() : "expected WxH, e.g. 1280x720";
      });
  CLI11_PARSE(cli, argc, argv);
  engine::Application::developerKeys = options.dev;

  if (version) {
    std::cout << engine::Application::productName() << " " << engine::Application::version() << "\n";
    return 0;
  }
  if (options.checkLevels) return LevelCheckCommand::Run(*options.checkLevels, std::cout);
  if (!options.dataDir.empty()) engine::Application::SetDataPath(options.dataDir);
  const std::string dataPath = engine::Application::persistentDataPath();
  engine::Log::OpenFile(dataPath + "/bellstrike.log");
  engine::PlayerPrefs::Use(engine::SqlitePreferenceStore::Open(dataPath));
  engine::Settings::Load(engine::Settings::DefaultsPath(), dataPath + "/settings.json");
  if (options.testAds) engine::Settings::Set("houseAds.openTestPanel", true);

  if (!options.screenshot.empty()) return ScreenshotRun(options).Run();
  if (*play && options.goal == "shop") {
    std::cerr << "--goal shop never starts a level, so it cannot --play; use it with --screenshot.\n";
    return 1;
  }
  if (*play) {
    if (*level) options.playLevel = options.level;
    if (!options.headless) return WindowLoop(options).Run();
    return PlayCommand(options).Run(std::cout);
  }
  if (options.headless) return HeadlessLoop(options).Run();
  return WindowLoop(options).Run();
}
