#pragma once
#include <string>

namespace Orlek {

// The page a tap on the house ad opens: the promoted app's store page.
struct ClickThrough {
  std::string URL;
};

}  // namespace Orlek
