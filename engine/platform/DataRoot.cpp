/*
 * Picks the data folder by testing an ordered list of candidates, and caches the answer. Path()
 * searches once, so later changes to the environment or disk go unnoticed until SetOverride clears
 * the cache. Candidates and Find work afresh on each call.
 */
#include "engine/platform/DataRoot.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

struct DataRootState {
  std::string override;
  // Unset means not searched yet; an empty string is a finished search that found nothing.
  std::optional<std::string> found;
};

DataRootState& State() {
  static DataRootState state;
  return state;
}

bool IsFile(const fs::path& path) {
  // With an error code, a missing path gives false instead of throwing.
  std::error_code error;
  return fs::is_regular_file(path, error);
}

}  // namespace

std::string DataRoot::ExecutableFolder() {
  std::error_code error;
  const fs::path exe = fs::read_symlink("/proc/self/exe", error);
  if (error) return "";
  return exe.parent_path().string();
}

std::vector<std::string> DataRoot::Candidates() {
  const DataRootState& state = State();
  if (!state.override.empty()) return {state.override};
  if (const char* chosen = std::getenv(kVariable); chosen != nullptr && chosen[0] != '\0') return {chosen};
  std::vector<std::string> folders;
  if (const std::string exe = ExecutableFolder(); !exe.empty()) {
    folders.push_back((fs::path(exe).parent_path() / "share/bellstrike").string());
    folders.push_back(exe + "/share/bellstrike");
  }
  const char* dirs = std::getenv("XDG_DATA_DIRS");
  // The base directory rules: unset or empty means these two, and relative entries are ignored.
  std::string list = dirs != nullptr && dirs[0] != '\0' ? dirs : "/usr/local/share:/usr/share";
  size_t start = 0;
  // For "/a:/b" the entries start at 0 and 3; the end of the text, 5, stands in for the last
  // colon, so start becomes 6 and the loop ends.
  while (start <= list.size()) {
    size_t colon = list.find(':', start);
    if (colon == std::string::npos) colon = list.size();
    const std::string entry = list.substr(start, colon - start);
    if (!entry.empty() && entry[0] == '/') folders.push_back(entry + "/bellstrike");
    start = colon + 1;
  }
  return folders;
}

bool DataRoot::Holds(const std::string& folder) {
  return IsFile(fs::path(folder) / "levels/1.json") && IsFile(fs::path(folder) / "settings/defaults.json");
}

std::string DataRoot::Find() {
  for (const std::string& folder : Candidates())
    if (Holds(folder)) return folder;
  return "";
}

const std::string& DataRoot::Path() {
  DataRootState& state = State();
  if (!state.found) state.found = Find();
  return *state.found;
}

void DataRoot::SetOverride(const std::string& folder) {
  State().override = folder;
  // This destroys the cached string, so a reference obtained from Path() must not be used
  // afterwards.
  State().found.reset();
}

}  // namespace engine
