#pragma once
#include <functional>
#include <string>
#include <vector>

#include "sdk/analytics/AnalyticsParameter.h"
#include "sdk/analytics/DependencyStatus.h"

// Tests reach the hooks below through their friend TestAccess (tests/support), not through this API.
struct TestAccess;

namespace sdk {

// The app analytics SDK stand-in. Events and user properties go to the analytics journal
// (analytics.jsonl). Names follow the real SDK's rules, and a call that breaks them throws
// AnalyticsException as the real one reports an error: 1 to 40 letters, digits or underscores,
// starting with a letter, not starting with the SDK's own "sdk_"; text values up to 100 characters.
//
// The dependency check runs on a worker thread. It waits "analytics.dependencyCheckSeconds" (real
// time) and answers the status named by "analytics.dependencyStatus" ("Available" unless set); the
// answer is handed to the main thread and delivered at the start of a frame.
class AnalyticsSdk {
 public:
  // The SDK's standard purchase event and its parameters.
  static constexpr const char* kEventPurchase = "purchase";
  static constexpr const char* kParameterCurrency = "currency";
  static constexpr const char* kParameterValue = "value";

  static void LogEvent(const std::string& name);
  static void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters);
  static void LogEvent(const std::string& name, const std::string& parameterName, long long value);
  static void LogEvent(const std::string& name, const std::string& parameterName, double value);
  static void SetUserProperty(const std::string& name, const std::string& value);

  // Starts the check; `onComplete` runs on the main thread with the status.
  static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onComplete);

 private:
  friend struct ::TestAccess;
  // Holds every check at its end until released; waits for running checks to finish.
  static void HoldChecks(bool hold);
  static void WaitForChecks();
};

}  // namespace sdk
