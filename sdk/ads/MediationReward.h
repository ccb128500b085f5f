#pragma once
#include <string>

namespace sdk {

// The reward a rewarded video grants when watched to the end.
struct MediationReward {
  std::string Label;
  int Amount = 0;
};

}  // namespace sdk
