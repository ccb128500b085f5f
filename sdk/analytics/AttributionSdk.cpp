/*
 * Copies the values into a JSON object and appends it with the event name to the journal, without
 * checking any names.
 */
#include "sdk/analytics/AttributionSdk.h"

#include "sdk/analytics/AnalyticsJournal.h"

namespace sdk {

void AttributionSdk::TrackInAppEvent(const std::string& eventName, const std::map<std::string, std::string>& values) {
  nlohmann::json map = nlohmann::json::object();
  for (const auto& [key, value] : values) map[key] = value;
  AnalyticsJournal::Append("attribution", {{"event", eventName}, {"values", map}});
}

}  // namespace sdk
