#pragma once
#include <string>

// What a rewarded video pays for. The member name is what analytics receives as the video's type.
enum class WatchVideoRewardType { REVIVE = 0, NEW_HAMMER = 1, BONUS_GEM = 2, NONE = 3 };

inline std::string WatchVideoRewardTypeName(WatchVideoRewardType type) {
  switch (type) {
    case WatchVideoRewardType::REVIVE: return "REVIVE";
    case WatchVideoRewardType::NEW_HAMMER: return "NEW_HAMMER";
    case WatchVideoRewardType::BONUS_GEM: return "BONUS_GEM";
    case WatchVideoRewardType::NONE: return "NONE";
  }
  return "NONE";
}
