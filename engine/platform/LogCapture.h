#pragma once
// Records every log line while alive, for tests that check what was logged. Captures may nest:
// each one alive records every line.
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Log.h"

namespace engine {

class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogLine> lines() const;
  // Matches lines whose text contains `text`, since many messages end in a value.
  bool Contains(const std::string& text) const { return Count(text) > 0; }
  bool Contains(LogLevel level, const std::string& text) const { return Count(level, text) > 0; }
  size_t Count(const std::string& text) const;
  size_t Count(LogLevel level, const std::string& text) const;
  void Clear();

 private:
  friend class Log;
  void Record(LogLevel level, std::string_view text);

  mutable std::mutex mutex;
  std::vector<LogLine> recorded;
};

}  // namespace engine
