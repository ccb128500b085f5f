#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace sdk {

// What the analytics, attribution and social stand-ins report: one JSON object per line, appended to
// analytics.jsonl in the data folder, so a person can read what the game sent. Each line carries
// "time" (UTC), "sdk" and the record's own fields.
class AnalyticsJournal {
 public:
  static void Append(const std::string& sdkName, nlohmann::json record);
  static std::string Path();
  // Every record of the file, oldest first; lines that do not parse are skipped.
  static std::vector<nlohmann::json> ReadAll();
  static void Clear();
};

}  // namespace sdk
