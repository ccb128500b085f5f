#pragma once
#include <string>

namespace Orlek {

// Requested once the house ad has been shown for 3 s.
struct Impression {
  std::string URL;
};

}  // namespace Orlek
