#pragma once
#include <stdexcept>
#include <string>

namespace sdk {

// Thrown by the analytics stand-in for a call the real SDK refuses (a bad event or parameter name).
class AnalyticsException : public std::runtime_error {
 public:
  explicit AnalyticsException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace sdk
