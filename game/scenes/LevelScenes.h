#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/levelfile/LevelData.h"
#include "game/levelfile/LevelProblem.h"

// The game's scenes: the level files of a folder, loaded and checked once, turned into the build
// list. Index 0 is the main menu, then one scene per level file, "1", "2", … in number order, each
// with the screens (the UI switcher and its panels) over the level.
// A level that could not be loaded (or breaks a design rule) keeps its place in the list, so the
// indices still follow the level numbers, but its scene refuses to build: the game never starts a
// level it could not load.
class LevelScenes {
 public:
  struct Level {
    int number = 0;
    std::string file;
    std::shared_ptr<const LevelData> data;  // null when the file was refused
    std::vector<LevelProblem> problems;     // the loader's, then the checker's
    bool Playable() const { return data != nullptr; }
  };

  static constexpr const char* MenuName = "Menu";

  // The levels folder of the source tree this game was built from.
  static std::string DefaultFolder();
  // Every "<number>.json" of `folder` in number order, each loaded and checked, its problems logged.
  // Other files are left alone.
  static std::vector<Level> LoadAll(const std::string& folder = DefaultFolder());
  static std::vector<engine::SceneEntry> BuildList(const std::string& folder = DefaultFolder());
  static std::vector<engine::SceneEntry> BuildList(const std::vector<Level>& levels);
};
