/*
 * Logs a missing reference once per pair of owner type and field, remembering the reported pairs
 * until they are reset.
 */
#include "engine/core/Required.h"

#include <set>
#include <utility>

#include "engine/platform/Log.h"

namespace engine {

namespace {
std::set<std::pair<std::string, std::string>>& Reported() {
  static std::set<std::pair<std::string, std::string>> reported;
  return reported;
}
}  // namespace

void Required::ReportMissing(const char* ownerType, const char* field) {
  // emplace returns false in `second` for a pair already in the set, so repeats stay silent.
  if (!Reported().emplace(ownerType, field).second) return;
  Log::Error(std::string(ownerType) + ": required reference '" + field + "' is missing");
}

void Required::ResetReports() { Reported().clear(); }

}  // namespace engine
