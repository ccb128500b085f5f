#pragma once
#include <cstdint>
#include <string>

namespace Orlek {

// One video file of a house ad; only URL is used. The sizes and type are read from child elements,
// so a document that writes them as attributes leaves them at 0 and empty.
struct MediaFile {
  std::string delivery;
  int32_t bitrate = 0;
  int32_t width = 0;
  int32_t height = 0;
  std::string type;
  std::string URL;
};

}  // namespace Orlek
