/*
 * Forwards each call to the analytics SDK inside its own try block, so a std::exception from the
 * SDK ends here and the event is lost, without a retry. Callers get no result and cannot tell a
 * failed call from a sent one. The class holds no state.
 */
#include "game/analytics/FirebaseAnalyticsManager.h"

#include <exception>

#include "engine/platform/Log.h"
#include "sdk/analytics/AnalyticsSdk.h"

using sdk::AnalyticsSdk;

void FirebaseAnalyticsManager::LogEvent(const std::string& eventName) {
  try {
    AnalyticsSdk::LogEvent(eventName);
  } catch (const std::exception& error) {
    engine::Log::Info(std::string("EX ") + error.what());
  }
}

void FirebaseAnalyticsManager::LogEvent(const std::string& eventName,
                                        const std::vector<sdk::AnalyticsParameter>& parameters) {
  try {
    AnalyticsSdk::LogEvent(eventName, parameters);
  } catch (const std::exception& error) {
    engine::Log::Info(std::string("EX ") + error.what());
  }
}

void FirebaseAnalyticsManager::LogEvent(const std::string& eventName, const std::string& parameterName, int value) {
  try {
    // An int converts equally well to long long and to double, so the cast says which is meant.
    AnalyticsSdk::LogEvent(eventName, parameterName, static_cast<long long>(value));
  } catch (const std::exception&) {
  }
}

void FirebaseAnalyticsManager::LogEvent(const std::string& eventName, const std::string& parameterName, double value) {
  try {
    AnalyticsSdk::LogEvent(eventName, parameterName, value);
  } catch (const std::exception&) {
  }
}

void FirebaseAnalyticsManager::SetUserProperty(const std::string& name, const std::string& value) {
  try {
    AnalyticsSdk::SetUserProperty(name, value);
  } catch (const std::exception&) {
  }
}

void FirebaseAnalyticsManager::LogPurchase(double amount, const std::string& currencyCode) {
  try {
    // Event and parameter names are the SDK's own constants. A purchase of 4.99 in "EUR" becomes
    // one event with two parameters, the currency as text and the amount as a double. The list is
    // built inside the try, so a std::exception thrown while building it is caught too.
    AnalyticsSdk::LogEvent(AnalyticsSdk::kEventPurchase, {sdk::AnalyticsParameter(AnalyticsSdk::kParameterCurrency, currencyCode),
                                                           sdk::AnalyticsParameter(AnalyticsSdk::kParameterValue, amount)});
  } catch (const std::exception&) {
  }
}
