/*
 * Writes and reads a text file with one JSON object per line. Append stamps the record, then opens
 * the file, adds the line and closes it again; ReadAll parses the lines back in file order.
 * Append, ReadAll and Clear share one mutex, so threads of this process cannot mix their lines or
 * read half of one.
 */
#include "sdk/analytics/AnalyticsJournal.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <mutex>

#include "engine/platform/Application.h"
#include "engine/platform/Log.h"

namespace sdk {
namespace {

std::mutex& FileMutex() {
  static std::mutex mutex;
  return mutex;
}

std::string NowUtc() {
  using namespace std::chrono;
  auto now = system_clock::now();
  std::time_t seconds = system_clock::to_time_t(now);
  int millis = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
  std::tm utc{};
  // The _r form fills a local struct; plain gmtime returns a shared buffer that another thread
  // could overwrite.
  gmtime_r(&seconds, &utc);
  char text[80];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, millis);
  return text;
}

}  // namespace

std::string AnalyticsJournal::Path() { return engine::Application::persistentDataPath() + "/analytics.jsonl"; }

void AnalyticsJournal::Append(const std::string& sdkName, nlohmann::json record) {
  // Time and source first, so the file reads well line by line.
  nlohmann::ordered_json line;
  line["time"] = NowUtc();
  line["sdk"] = sdkName;
  // A record field called "time" or "sdk" replaces the value set above but keeps its place at the
  // front.
  for (auto it = record.begin(); it != record.end(); ++it) line[it.key()] = nlohmann::ordered_json(it.value());
  std::lock_guard<std::mutex> lock(FileMutex());
  // Opened per line and flushed at once: a crash loses nothing already reported.
  std::ofstream out(Path(), std::ios::app);
  if (!out) {
    engine::Log::Warning("analytics: cannot append to " + Path());
    return;
  }
  out << line.dump() << '\n';
}

std::vector<nlohmann::json> AnalyticsJournal::ReadAll() {
  std::lock_guard<std::mutex> lock(FileMutex());
  std::vector<nlohmann::json> records;
  std::ifstream in(Path());
  std::string text;
  while (std::getline(in, text)) {
    // The last argument turns parse exceptions off, so a damaged line comes back as discarded. A
    // missing file gives an empty list, as the first getline fails.
    auto parsed = nlohmann::json::parse(text, nullptr, false);
    if (!parsed.is_discarded()) records.push_back(std::move(parsed));
  }
  return records;
}

void AnalyticsJournal::Clear() {
  std::lock_guard<std::mutex> lock(FileMutex());
  std::remove(Path().c_str());
}

}  // namespace sdk
