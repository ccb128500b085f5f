#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/ads/house/ClickThrough.h"
#include "game/ads/house/MediaFile.h"

namespace Orlek {

// The video part of an in-line house ad: its files and click targets (the first of each is used).
struct Video {
  std::vector<MediaFile> MediaFiles;
  std::string Duration;
  int32_t AdID = 0;
  std::vector<ClickThrough> VideoClicks;
};

}  // namespace Orlek
