/*
 * Turns a folder of numbered level files into the list of scenes the game can start. LoadAll
 * collects and sorts the files and Load reads and checks them one by one. BuildList then makes an
 * entry per level, whose function runs later, when that scene is built: a playable level builds
 * its world and screens, a refused one shows the failure screen with the next playable level as
 * the way on.
 */
#include "game/scenes/LevelScenes.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/platform/DataRoot.h"
#include "engine/platform/Log.h"
#include "game/levelfile/LevelBuilder.h"
#include "game/levelfile/LevelChecker.h"
#include "game/levelfile/LevelLoader.h"
#include "game/scenes/MenuScenePrefab.h"
#include "game/scenes/ScreensPrefab.h"
#include "game/scenes/ServicesPrefab.h"
#include "game/ui/LevelLoadFailure.h"

using namespace engine;

namespace {

LevelScenes::Level Load(int number, const std::string& path) {
  LevelScenes::Level level;
  level.number = number;
  level.file = path;
  LevelLoader::Result loaded = LevelLoader::LoadFile(path);
  level.problems = std::move(loaded.problems);
  if (loaded.level) {
    // The check reads the level before it is moved into the shared data below. Warnings alone
    // leave the level playable; one design error leaves data null, which is what Playable looks
    // at.
    std::vector<LevelProblem> design = LevelChecker::Check(*loaded.level);
    level.problems.insert(level.problems.end(), design.begin(), design.end());
    if (!LevelProblem::AnyError(design))
      level.data = std::make_shared<const LevelData>(std::move(*loaded.level));
  }
  LevelProblem::LogAll(level.problems);
  return level;
}

// The scene of a level that cannot be played says why and goes on to the next one that can.
void Refuse(const LevelScenes::Level& level, const std::string& nextScene) {
  Log::Error("Level " + std::to_string(level.number) + " (" + level.file +
             ") could not be loaded, so its scene is not built:");
  LevelProblem::LogAll(level.problems);
  std::string why = "unknown problem";
  for (const LevelProblem& problem : level.problems)
    if (!problem.warning) {
      why = problem.place.empty() ? problem.problem : problem.place + ": " + problem.problem;
      break;
    }
  ServicesPrefab::BuildAll();
  LevelLoadFailure::Build(level.number, level.file, why, nextScene);
}

// The next playable level after `index` in build order, wrapping round; empty when there is none.
std::string NextPlayable(const std::vector<LevelScenes::Level>& levels, size_t index) {
  // Tries the levels after index and wraps: with three levels and index 1 it looks at 2, then 0,
  // then 1 itself, which the address check rules out.
  for (size_t step = 1; step <= levels.size(); ++step) {
    const LevelScenes::Level& next = levels[(index + step) % levels.size()];
    if (next.Playable() && &next != &levels[index]) return std::to_string(next.number);
  }
  return "";
}

}  // namespace

std::string LevelScenes::DefaultFolder() { return engine::DataRoot::Path() + "/levels"; }

std::vector<LevelScenes::Level> LevelScenes::LoadAll(const std::string& folder) {
  std::vector<std::pair<int, std::string>> files;
  std::error_code error;
  // An error ends the walk, and the files found up to then are still loaded.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (std::optional<int> number = LevelLoader::LevelNumberOf(name))
      files.emplace_back(*number, it->path().string());
  }
  if (error) Log::Error("The level folder " + folder + " cannot be read: " + error.message());
  // Pairs sort by number before path, so 10 follows 9, where names sorted as text would put it
  // before 2.
  std::sort(files.begin(), files.end());
  std::vector<Level> levels;
  bool holeTold = false;
  for (const auto& [number, path] : files) {
    // With files 1, 2 and 4, level 4 meets an expected 3, so 3.json is reported missing and level
    // 4 gets scene index 3.
    const int expected = static_cast<int>(levels.size()) + 1;
    if (number != expected && !holeTold) {
      holeTold = true;
      Log::Warning("The level folder " + folder + " has no " + std::to_string(expected) +
                   ".json: scene indices from level " + std::to_string(number) + " on are not its number");
    }
    levels.push_back(Load(number, path));
  }
  return levels;
}

std::vector<SceneEntry> LevelScenes::BuildList(const std::string& folder) {
  return BuildList(LoadAll(folder));
}

std::vector<SceneEntry> LevelScenes::BuildList(const std::vector<Level>& levels) {
  std::vector<SceneEntry> scenes;
  scenes.push_back({MenuName, [] { MenuScenePrefab::Build(); }});
  const int levelCount = static_cast<int>(levels.size());
  // The entries copy what they need, the shared data or the whole refused level, so they stay
  // usable after the levels list is gone.
  for (size_t i = 0; i < levels.size(); ++i) {
    const Level& level = levels[i];
    if (level.Playable())
      scenes.push_back({std::to_string(level.number), [data = level.data, levelCount] {
                          ScreensPrefab::Build(levelCount, LevelBuilder::Build(*data));
                        }});
    else
      scenes.push_back({std::to_string(level.number), [level, next = NextPlayable(levels, i)] { Refuse(level, next); }});
  }
  return scenes;
}
