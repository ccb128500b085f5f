/*
 * Linear lookups that return copies of the URLs; a missing entry and an entry without a URL look
 * the same.
 */
#include "game/ads/house/InLine.h"

namespace Orlek {

std::string InLine::GetAdsTrackingLink(const std::string& eventName) const {
  for (const Tracking& t : TrackingEvents)
    if (t.eventName == eventName) return t.URL;
  return "";
}

std::string InLine::GetVideoClickURL() const {
  if (!Video || Video->VideoClicks.empty()) return "";
  return Video->VideoClicks.front().URL;
}

}  // namespace Orlek
