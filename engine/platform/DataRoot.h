#pragma once
// Where the game's shipped data lives (levels, settings defaults): found from the executable's own
// place, so a build tree, an install prefix and a moved copy of either all work, and never from the
// folder the sources were built in.
#include <string>
#include <vector>

namespace engine {

class DataRoot {
 public:
  static constexpr const char* kVariable = "BELLSTRIKE_DATA_ROOT";

  // The folders tried, in order: the --data-root choice or $BELLSTRIKE_DATA_ROOT when given (then
  // only that one), else <exe dir>/../share/bellstrike (an install), <exe dir>/share/bellstrike (a
  // build tree), then bellstrike/ under each $XDG_DATA_DIRS entry (/usr/local/share:/usr/share).
  static std::vector<std::string> Candidates();
  // The first candidate that holds the game's data; empty when none does.
  static std::string Find();
  // True when `folder` holds levels/1.json and settings/defaults.json.
  static bool Holds(const std::string& folder);

  // The found folder, looked up once; empty when there is none.
  static const std::string& Path();
  // The --data-root choice; an empty path goes back to searching.
  static void SetOverride(const std::string& folder);

  // The folder of the running executable (from /proc/self/exe), empty when it cannot be read.
  static std::string ExecutableFolder();
};

}  // namespace engine
