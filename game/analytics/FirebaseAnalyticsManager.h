#pragma once
#include <string>
#include <vector>

#include "sdk/analytics/AnalyticsParameter.h"

// A thin wrapper over the analytics SDK that keeps its errors away from the game: each operation calls
// the SDK once; errors of the name-only and list forms are logged as "EX " and the message, those of
// the single-value forms, user properties and purchases are ignored.
class FirebaseAnalyticsManager {
 public:
  void LogEvent(const std::string& eventName);
  void LogEvent(const std::string& eventName, const std::vector<sdk::AnalyticsParameter>& parameters);
  void LogEvent(const std::string& eventName, const std::string& parameterName, int value);
  void LogEvent(const std::string& eventName, const std::string& parameterName, double value);
  void SetUserProperty(const std::string& name, const std::string& value);
  void LogPurchase(double amount, const std::string& currencyCode);
};
