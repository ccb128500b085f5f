#pragma once
// The engine log: one line per message on standard error and, once a file is opened, appended to it.
#include <string>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;  // the message as given, without the level prefix
};

class LogCapture;

class Log {
 public:
  static void Info(const std::string& message) { Write(LogLevel::Info, message); }
  static void Warning(const std::string& message) { Write(LogLevel::Warning, message); }
  static void Error(const std::string& message) { Write(LogLevel::Error, message); }
  // Safe from any thread: the analytics stand-in reports from a worker thread.
  static void Write(LogLevel level, const std::string& message);

  // Appends every later line to `path`, written through at once so a crash loses nothing.
  static bool OpenFile(const std::string& path);
  static void CloseFile();
  // Silences standard error only; the file and live captures still get every line.
  static void SetQuiet(bool quiet);

  static const char* Prefix(LogLevel level);

 private:
  friend class LogCapture;
  static void Attach(LogCapture* capture);
  static void Detach(LogCapture* capture);
};

}  // namespace engine
