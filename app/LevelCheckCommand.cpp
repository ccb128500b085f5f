/*
 * Checks a folder of level files and reports everything it finds in one go. LevelFiles applies the
 * rules of the folder, the loader reads each numbered file, and LevelChecker judges the levels
 * that loaded; all of them add to one list, which Run prints before the summary. During parsing
 * AddOptions only stores the wish: an unset folder means no check was asked for, an empty one
 * means the game's own levels.
 */
#include "app/LevelCheckCommand.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <filesystem>
#include <ostream>
#include <system_error>
#include <utility>
#include <vector>

#include "game/levelfile/LevelChecker.h"
#include "game/levelfile/LevelLoader.h"
#include "game/levelfile/LevelProblem.h"
#include "game/scenes/LevelScenes.h"

namespace {

std::string Plural(size_t n, const std::string& word) {
  return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

// The folder's own rules: it can be read, holds level files, and numbers them 1, 2, 3 … with no
// hole. A ".json" whose name is not a level number is told too: the game would leave it out.
std::vector<std::pair<int, std::string>> LevelFiles(const std::string& folder,
                                                    std::vector<LevelProblem>& problems) {
  std::vector<std::pair<int, std::string>> files;
  std::error_code error;
  std::vector<std::filesystem::path> entries;
  // The error_code forms do not throw; a failure to open the folder or to step to the next entry
  // ends the loop and is reported below.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    entries.push_back(it->path());
  if (error) {
    problems.push_back({folder, "", "the level folder cannot be read: " + error.message(), false});
    return files;
  }
  // Directory order is unspecified, so sorting makes the problems of misnamed files come out in
  // the same order on each run.
  std::sort(entries.begin(), entries.end());
  for (const std::filesystem::path& path : entries) {
    if (path.extension() != ".json") continue;
    if (const std::optional<int> number = LevelLoader::LevelNumberOf(path.filename().string())) {
      files.emplace_back(*number, path.string());
    } else {  // the loader says what is wrong with the name (and with the rest, if anything)
      const std::vector<LevelProblem> misnamed = LevelLoader::LoadFile(path.string()).problems;
      problems.insert(problems.end(), misnamed.begin(), misnamed.end());
    }
  }
  // Pairs sort by number first, which puts 2.json before 10.json; the path order above has them
  // the other way round.
  std::sort(files.begin(), files.end());
  if (files.empty())
    problems.push_back({folder, "", "the folder holds no level files (1.json, 2.json, …)", false});
  for (size_t i = 0; i < files.size(); ++i) {
    // With files 1, 2 and 4, the third one is expected to be 3, so 3.json is named as missing. The
    // loop stops there because each later file would be off as well.
    const int expected = static_cast<int>(i) + 1;
    if (files[i].first != expected) {
      problems.push_back({folder, "",
                          "there is no " + std::to_string(expected) + ".json, so the levels from " +
                              std::to_string(files[i].first) +
                              " on would not get the scene index of their number",
                          false});
      break;
    }
  }
  return files;
}

}  // namespace

void LevelCheckCommand::AddOptions(CLI::App& cli, std::optional<std::string>& folder) {
  CLI::Option* check = cli.add_flag_callback(
      "--check-levels",
      [&folder] {
        // Filling only an unset folder makes the order of the two options irrelevant: a folder
        // already given is kept, and one given later replaces the empty string.
        if (!folder) folder = "";  // the game's own, once the data root is known
      },
      "Check every level file, print each problem and exit (status 1 when any error is found)")
      ->group("Levels");
  cli.add_option_function<std::string>(
         "--levels-dir", [&folder](const std::string& dir) { folder = dir; },
         "With --check-levels: the folder of level files to check (default: the game's own)")
      ->type_name("DIR")
      ->group("Levels")
      ->needs(check);
}

int LevelCheckCommand::Run(const std::string& chosen, std::ostream& out) {
  const std::string folder = chosen.empty() ? LevelScenes::DefaultFolder() : chosen;
  std::vector<LevelProblem> problems;
  const std::vector<std::pair<int, std::string>> files = LevelFiles(folder, problems);
  for (const auto& [number, path] : files) {
    LevelLoader::Result loaded = LevelLoader::LoadFile(path);
    problems.insert(problems.end(), loaded.problems.begin(), loaded.problems.end());
    // A file that could not be turned into a level has only its loading problems to show, as the
    // design rules need a level to look at.
    if (loaded.level) {
      const std::vector<LevelProblem> design = LevelChecker::Check(*loaded.level);
      problems.insert(problems.end(), design.begin(), design.end());
    }
  }
  size_t errors = 0;
  for (const LevelProblem& p : problems) {
    out << p.ToString() << "\n";
    if (!p.warning) ++errors;
  }
  // A problem is either a warning or an error, so 5 problems with 2 errors leave 3 warnings.
  const size_t warnings = problems.size() - errors;
  out << "Checked " << Plural(files.size(), "level file") << " in " << folder << ": ";
  if (problems.empty())
    out << "no problems\n";
  else
    out << Plural(errors, "error") << ", " << Plural(warnings, "warning") << "\n";
  return errors > 0 ? 1 : 0;
}
