#include "engine/platform/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

#include "engine/platform/LogCapture.h"

namespace engine {

namespace {

struct LogState {
  std::mutex mutex;
  int fileDescriptor = -1;
  bool quiet = false;
  std::vector<LogCapture*> captures;
};

// Never destroyed, so objects torn down at exit can still log.
LogState& State() {
  static LogState* state = new LogState;
  return *state;
}

void WriteAll(int fd, const std::string& text) {
  const char* data = text.data();
  size_t left = text.size();
  while (left > 0) {
    ssize_t written = ::write(fd, data, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    data += written;
    left -= static_cast<size_t>(written);
  }
}

}  // namespace

const char* Log::Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "[info] ";
    case LogLevel::Warning:
      return "[warning] ";
    case LogLevel::Error:
      return "[error] ";
  }
  return "";
}

void Log::Write(LogLevel level, const std::string& message) {
  std::string line = Prefix(level) + message + "\n";
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  if (!state.quiet) std::fwrite(line.data(), 1, line.size(), stderr);
  // One write() per line on an O_APPEND descriptor: nothing sits in a user-space buffer.
  if (state.fileDescriptor >= 0) WriteAll(state.fileDescriptor, line);
  for (LogCapture* capture : state.captures) capture->Record(level, message);
}

bool Log::OpenFile(const std::string& path) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) {
    Error("Could not open log file " + path + ": " + std::strerror(errno));
    return false;
  }
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  if (state.fileDescriptor >= 0) ::close(state.fileDescriptor);
  state.fileDescriptor = fd;
  return true;
}

void Log::CloseFile() {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  if (state.fileDescriptor >= 0) ::close(state.fileDescriptor);
  state.fileDescriptor = -1;
}

void Log::SetQuiet(bool quiet) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.quiet = quiet;
}

void Log::Attach(LogCapture* capture) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.captures.push_back(capture);
}

void Log::Detach(LogCapture* capture) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  std::erase(state.captures, capture);
}

}  // namespace engine
