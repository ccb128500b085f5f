#pragma once
#include <optional>
#include <string>

#include "game/ads/house/Ad.h"

namespace Orlek {

// A house-ad document (the VAST 1.0 shape), as ConfigReader reads it.
struct VideoAdServingTemplate {
  std::optional<::Orlek::Ad> Ad;

  // Empty when the document has no in-line ad or no impression.
  std::string GetImpressionLink() const;
  std::string GetTrackingLink(const std::string& eventName) const;
  std::string GetVideoClickURL() const;
  // Has what the player needs: an in-line ad whose video has a media file and a click-through.
  bool IsUsable() const;
};

}  // namespace Orlek
