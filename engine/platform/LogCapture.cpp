/*
 * Gathers copies of log messages from construction to destruction, attaching to the log in
 * between; its own mutex lets a test read while other threads log.
 */
#include "engine/platform/LogCapture.h"

#include <algorithm>

namespace engine {

LogCapture::LogCapture() { Log::Attach(this); }

LogCapture::~LogCapture() { Log::Detach(this); }

std::vector<LogLine> LogCapture::lines() const {
  std::lock_guard lock(mutex);
  // A copy, so the caller can walk it without the lock.
  return recorded;
}

size_t LogCapture::Count(const std::string& text) const {
  std::lock_guard lock(mutex);
  return std::count_if(recorded.begin(), recorded.end(),
                       [&](const LogLine& line) { return line.text.find(text) != std::string::npos; });
}

size_t LogCapture::Count(LogLevel level, const std::string& text) const {
  std::lock_guard lock(mutex);
  return std::count_if(recorded.begin(), recorded.end(), [&](const LogLine& line) {
    return line.level == level && line.text.find(text) != std::string::npos;
  });
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex);
  recorded.clear();
}

void LogCapture::Record(LogLevel level, std::string_view text) {
  std::lock_guard lock(mutex);
  // The text must be copied, as the view points into the logging thread's reused buffer.
  recorded.push_back({level, std::string(text)});
}

}  // namespace engine
