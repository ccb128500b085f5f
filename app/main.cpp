/*
 * Takes the program from its command line to an exit status. The parsed options decide everything
 * after them: a level check or missing game data ends the run before the log, the preferences or
 * the settings are opened. Otherwise the folders are settled first, then the log, the art cache,
 * the preferences and the settings are set up in them, and one of the run modes takes over. The
 * order matters, since each step uses paths or state the earlier ones put in place.
 */
#include <unistd.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <iostream>

#include "app/CommandLine.h"
#include "app/HeadlessLoop.h"
#include "app/LevelCheckCommand.h"
#include "app/OldLayout.h"
#include "app/Options.h"
#include "app/PlayCommand.h"
#include "app/ScreenshotRun.h"
#include "app/StartClock.h"
#include "app/WindowLoop.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataRoot.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "engine/platform/StopSignal.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/SqlitePreferenceStore.h"
#include "game/art/ArtCache.h"
#include "game/art/SoundClips.h"

namespace {

// One clear error instead of a menu that leads nowhere.
bool HasGameData() {
  // An empty path means no data folder was found; the message then lists the folders tried.
  if (!engine::DataRoot::Path().empty()) return true;
  std::cerr << "bellstrike: the game's data (levels/ and settings/) is not in any of:";
  for (const std::string& folder : engine::DataRoot::Candidates()) std::cerr << " " << folder;
  std::cerr << "\nReinstall the game, or point --data-root (or $" << engine::DataRoot::kVariable
            << ") at the folder that holds it.\n";
  return false;
}

// The first match wins: a screenshot goes before play, and play before a plain headless run. Play
// without a window reports to standard output, while with one it shares the ordinary window loop.
int RunGame(Options& options) {
  if (!options.screenshot.empty()) return ScreenshotRun(options).Run();
  if (options.playRequested) {
    if (!options.headless) return WindowLoop(options).Run();
    return PlayCommand(options).Run(std::cout);
  }
  if (options.headless) return HeadlessLoop(options).Run();
  return WindowLoop(options).Run();
}

}  // namespace

int main(int argc, char** argv) {
  StartClock::Mark();
#ifdef __GLIBC__
  // Large blocks (pictures being drawn, the clip's encoder) go back to the system when freed instead
  // of staying in the heap of the worker that drew them; glibc would otherwise raise this threshold
  // to the largest block freed so far.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
  Options options;
  // A status here means the run is already over, and 0 counts too, as the test is whether a value
  // is present.
  if (std::optional<int> status = CommandLine::Parse(argc, argv, options, std::cout, std::cerr)) return *status;
  engine::Application::developerKeys = options.dev;

  // Must precede HasGameData, which asks for the path this sets.
  if (!options.dataRoot.empty()) engine::DataRoot::SetOverride(options.dataRoot);
  if (options.checkLevels) {
    // A check given its own target goes ahead without installed game data.
    if (options.checkLevels->empty() && !HasGameData()) return 1;
    return LevelCheckCommand::Run(*options.checkLevels, std::cout);
  }
  if (!HasGameData()) return 1;

  if (!options.dataDir.empty()) engine::Application::SetDataPath(options.dataDir);
  const std::string dataPath = engine::Application::persistentDataPath();
  const std::string statePath = engine::Application::statePath();
  // Skipped when the data path was chosen explicitly; done before the log and the preferences open
  // files in these folders.
  if (!engine::Application::dataPathChosen())
    OldLayout::Migrate(dataPath, engine::Application::configPath(), engine::Application::cachePath(), statePath);
  engine::Log::OpenRunFile(statePath);
  engine::Log::InstallCrashHandler();
  engine::StopSignal::Install();
  engine::Log::Info(engine::Application::productName() + " " + engine::Application::version() + " starts: pid " +
                    std::to_string(::getpid()) + ", seed " + std::to_string(options.seed) + ", game data " + engine::DataRoot::Path() + ", progress " +
                    dataPath + ", settings " + engine::Application::configPath() + ", caches " +
                    engine::Application::cachePath() + ", logs " + statePath);

  // The pictures and sounds drawn at start are read back from the cache by later starts.
  ArtCache::Use(engine::Application::cachePath() + "/art", ArtCache::ProgramVersion());
  SoundClips::MakeInBackground();  // while the menu is built
  engine::PlayerPrefs::Use(engine::SqlitePreferenceStore::Open(dataPath));
  engine::Settings::Load(engine::Settings::DefaultsPath(), engine::Settings::UserPath());
  // Set after loading, so the loaded values do not replace it.
  if (options.testAds) engine::Settings::Set("houseAds.openTestPanel", true);

  int status = RunGame(options);
  // A stop signal overrides the loop's own status in the shell's manner: SIGTERM, 15, gives 143.
  if (const int signal = engine::StopSignal::received(); signal != 0) {
    engine::Log::Info(std::string("run ended: stopped by ") + engine::StopSignal::Name(signal));
    status = 128 + signal;
  } else {
    engine::Log::Info("run ended: exit status " + std::to_string(status));
  }
  engine::Log::CloseFile();
  return status;
}
