#pragma once
#include <string>

namespace sdk {

// What the mediation SDK tells about the ad an event concerns.
struct MediationAdInfo {
  std::string AdUnitIdentifier;
  std::string AdFormat;  // "INTER", "REWARDED" or "BANNER"
  std::string NetworkName;
};

}  // namespace sdk
