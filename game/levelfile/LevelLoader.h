#pragma once
// Reads a level file (levels/<number>.json) into LevelData, refusing anything malformed, unknown,
// missing, mistyped or out of range. Every problem found is reported, each naming the file, the
// place and what is wrong. Design rules that need the whole level are LevelChecker's.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "game/levelfile/LevelData.h"
#include "game/levelfile/LevelProblem.h"

class LevelLoader {
 public:
  struct Result {
    std::optional<LevelData> level;  // only when no problem was found
    std::vector<LevelProblem> problems;
    bool Ok() const { return level.has_value(); }
  };

  static constexpr size_t MaxFileBytes = 1 << 20;
  static constexpr size_t MaxObjects = 2000;
  static constexpr size_t MaxPieces = 10000;  // objects after rows, grids and lines are expanded
  static constexpr size_t MaxSegments = 200;
  static constexpr size_t MaxDepth = 32;           // objects and arrays inside one another
  static constexpr size_t MaxKeysPerObject = 256;  // far more than any object of a level has

  static Result LoadFile(const std::string& path);
  // `fileName` names the text in messages and gives the level number; its folder does not matter.
  static Result LoadText(const std::string& text, const std::string& fileName);
  // 7 for "levels/7.json"; nothing for "07.json", "0.json", "seven.json" or "7.JSON".
  static std::optional<int> LevelNumberOf(const std::string& fileName);
};
