#pragma once
#include <map>
#include <string>

namespace sdk {

// The attribution SDK stand-in: in-app events go to the analytics journal under "attribution".
class AttributionSdk {
 public:
  static void TrackInAppEvent(const std::string& eventName, const std::map<std::string, std::string>& values);
};

}  // namespace sdk
