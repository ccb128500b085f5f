#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/ads/house/Impression.h"
#include "game/ads/house/Tracking.h"
#include "game/ads/house/Video.h"

namespace Orlek {

// The in-line ad of a house-ad document: title, impression, video and tracking targets.
struct InLine {
  std::string AdSystem;
  std::string AdTitle;
  std::string Description;
  std::optional<::Orlek::Impression> Impression;
  std::optional<::Orlek::Video> Video;
  std::vector<Tracking> TrackingEvents;

  // URL of the first tracking entry whose event is exactly `eventName`; empty when none matches.
  std::string GetAdsTrackingLink(const std::string& eventName) const;
  // URL of the first click-through; empty when there is none (a usable document always has one).
  std::string GetVideoClickURL() const;
};

}  // namespace Orlek
