#pragma once
// The engine log: one line per message on standard error and, once a file is opened, appended to it.
// Lines on standard error and in the file read "2026-12-26T01:58:03.125Z [info] message" (UTC);
// captures get the message alone.
#include <initializer_list>
#include <string>
#include <string_view>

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
  // A message in parts, joined as written ("value = ", number): the line is put together in a buffer
  // kept by the thread, so a message logged in the middle of a run allocates nothing.
  template <class... More>
  static void Info(std::string_view first, std::string_view second, const More&... more) {
    Write(LogLevel::Info, {first, second, std::string_view(more)...});
  }
  template <class... More>
  static void Warning(std::string_view first, std::string_view second, const More&... more) {
    Write(LogLevel::Warning, {first, second, std::string_view(more)...});
  }
  template <class... More>
  static void Error(std::string_view first, std::string_view second, const More&... more) {
    Write(LogLevel::Error, {first, second, std::string_view(more)...});
  }
  // Safe from any thread: the analytics stand-in reports from a worker thread.
  static void Write(LogLevel level, const std::string& message) { Write(level, {std::string_view(message)}); }
  static void Write(LogLevel level, std::initializer_list<std::string_view> parts);

  // Appends every later line to `path`, written through at once so a crash loses nothing.
  static bool OpenFile(const std::string& path);
  // One file per run: `folder`/bellstrike.log becomes bellstrike.1.log, that one bellstrike.2.log
  // and so on, keeping the last `keep` runs in all; then a fresh bellstrike.log is opened.
  static bool OpenRunFile(const std::string& folder, int keep = 5);
  static void CloseFile();
  // On a fatal signal (segmentation fault, abort, bus error, floating-point trap, illegal
  // instruction) writes one last line saying so with async-signal-safe calls only, then lets the
  // signal end the process as it would have.
  static void InstallCrashHandler();
  // Silences standard error only; the file and live captures still get every line.
  static void SetQuiet(bool quiet);

  static const char* Prefix(LogLevel level);
  // "YYYY-MM-DDTHH:MM:SS.mmmZ " for a time in nanoseconds since the epoch; writes 25 characters to
  // `out` (at least 26 long, NUL-terminated) without allocating, so the crash handler can use it.
  static void FormatTimestamp(long long seconds, long nanoseconds, char* out);

 private:
  friend class LogCapture;
  static void Attach(LogCapture* capture);
  static void Detach(LogCapture* capture);
};

}  // namespace engine
