#pragma once

namespace Orlek {

// The three moments a house ad reports.
enum class TRACKING_TYPE { START = 0, COMPLETE = 1, IMPRESSION = 2 };

inline const char* NameOf(TRACKING_TYPE type) {
  switch (type) {
    case TRACKING_TYPE::START:
      return "START";
    case TRACKING_TYPE::COMPLETE:
      return "COMPLETE";
    case TRACKING_TYPE::IMPRESSION:
      return "IMPRESSION";
  }
  return "";
}

}  // namespace Orlek
