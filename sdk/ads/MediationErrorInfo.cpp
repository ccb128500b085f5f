/*
 * Converts mediation error codes to and from their names through one shared table, which also
 * serves the log form of an error.
 */
#include "sdk/ads/MediationErrorInfo.h"

#include <array>
#include <utility>

namespace sdk {
namespace {

// A new code needs a row here; without one it prints as "Unspecified" and cannot be found by name.
constexpr std::array<std::pair<MediationErrorCode, const char*>, 9> kNames{{
    {MediationErrorCode::Unspecified, "Unspecified"},
    {MediationErrorCode::NoFill, "NoFill"},
    {MediationErrorCode::AdLoadFailed, "AdLoadFailed"},
    {MediationErrorCode::AdDisplayFailed, "AdDisplayFailed"},
    {MediationErrorCode::NetworkError, "NetworkError"},
    {MediationErrorCode::NetworkTimeout, "NetworkTimeout"},
    {MediationErrorCode::NoNetwork, "NoNetwork"},
    {MediationErrorCode::FullscreenAdAlreadyShowing, "FullscreenAdAlreadyShowing"},
    {MediationErrorCode::FullscreenAdNotReady, "FullscreenAdNotReady"},
}};

}  // namespace

std::string MediationErrorCodeName(MediationErrorCode code) {
  for (const auto& [c, name] : kNames)
    if (c == code) return name;
  return "Unspecified";
}

// The match is exact, case included: "NoFill" is found, "nofill" gives none.
std::optional<MediationErrorCode> MediationErrorCodeFromName(const std::string& name) {
  for (const auto& [c, n] : kNames)
    if (name == n) return c;
  return std::nullopt;
}

// For example "[MediationErrorInfo code: NoFill, message: No ad to show]".
std::string MediationErrorInfo::ToString() const {
  return "[MediationErrorInfo code: " + MediationErrorCodeName(Code) + ", message: " + Message + "]";
}

}  // namespace sdk
