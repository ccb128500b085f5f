#pragma once
#include <optional>
#include <string>

namespace Orlek {

// One tracking target of a house-ad document: the URL requested when its event happens.
struct Tracking {
  static constexpr const char* TRACKING_START = "start";
  static constexpr const char* TRACKING_COMPLETE = "complete";

  std::optional<std::string> eventName;  // the element's "event" attribute; none matches no name
  std::string URL;
};

}  // namespace Orlek
