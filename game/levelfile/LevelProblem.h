#pragma once
// One thing wrong with a level file, as a line a designer can act on:
//   levels/7.json: /objects/3/color: "Red" is not a colour (expected "Green", "Yellow" or "Pink")
#include <string>
#include <vector>

struct LevelProblem {
  std::string file;   // the file name as given
  std::string place;  // a JSON pointer ("/objects/3/color"), "line 4, column 7", or empty for the file
  std::string problem;
  bool warning = false;  // a design smell the level still plays with; everything else is an error

  std::string ToString() const;

  // Writes every problem to the engine log, errors as errors and warnings as warnings.
  static void LogAll(const std::vector<LevelProblem>& problems);
  static bool AnyError(const std::vector<LevelProblem>& problems);
  // Numbers as a designer wrote them: 600, -7.5, 0.25.
  static std::string FormatNumber(double value);
};
