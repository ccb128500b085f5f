#pragma once
#include <string>

namespace Orlek {

// What the game needs of one loaded house ad.
struct AppCrossData {
  std::string adTitle;
  std::string ads_url;    // the video to download
  std::string store_url;  // the promoted app's store page
};

}  // namespace Orlek
