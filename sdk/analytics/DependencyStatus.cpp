/*
 * Converts a dependency status to its text and back by searching one table, so both directions
 * agree on the spelling.
 */
#include "sdk/analytics/DependencyStatus.h"

#include <array>
#include <utility>

namespace sdk {
namespace {

// A new status needs a row here and a larger array size; without a row its name comes out as
// "UnavailableOther".
constexpr std::array<std::pair<DependencyStatus, const char*>, 8> kNames{{
    {DependencyStatus::Available, "Available"},
    {DependencyStatus::UnavailableDisabled, "UnavailableDisabled"},
    {DependencyStatus::UnavailableInvalid, "UnavailableInvalid"},
    {DependencyStatus::UnavailableMissing, "UnavailableMissing"},
    {DependencyStatus::UnavailablePermission, "UnavailablePermission"},
    {DependencyStatus::UnavailableUpdateRequired, "UnavailableUpdateRequired"},
    {DependencyStatus::UnavailableUpdating, "UnavailableUpdating"},
    {DependencyStatus::UnavailableOther, "UnavailableOther"},
}};

}  // namespace

std::string DependencyStatusName(DependencyStatus status) {
  for (const auto& [s, name] : kNames)
    if (s == status) return name;
  return "UnavailableOther";
}

// The match is exact, including case: "available" gives no status.
std::optional<DependencyStatus> DependencyStatusFromName(const std::string& name) {
  for (const auto& [s, n] : kNames)
    if (name == n) return s;
  return std::nullopt;
}

}  // namespace sdk
