/*
 * Formats each message into one timestamped line in a buffer owned by the calling thread, then
 * hands it to standard error, the log file and the attached captures under a single mutex. All of
 * them share one LogState, whose descriptor is swapped by UseLogFile and cleared by CloseFile. The
 * fatal-signal handler takes a separate path: it builds its line on the stack with the same
 * timestamp code and reads only the atomic copy of the descriptor.
 */
#include "engine/platform/Log.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <initializer_list>
#include <filesystem>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

#include "engine/platform/LogCapture.h"

namespace engine {

namespace {

// The mutex guards the plain fields; code that changes fileDescriptor must change crashDescriptor
// with it, or a crash line goes to the wrong place.
struct LogState {
  std::mutex mutex;
  int fileDescriptor = -1;
  // The same descriptor for the crash handler, which may take no lock.
  std::atomic<int> crashDescriptor{-1};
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
    // A signal that interrupts the call before any byte is written is no failure, so the same
    // bytes are tried again.
    if (written < 0 && errno == EINTR) continue;
    // The rest of the line is dropped without a message: Write calls this with the log's mutex
    // held, so logging from here would deadlock.
    if (written <= 0) return;
    data += written;
    left -= static_cast<size_t>(written);
  }
}

// Days since 1970-01-01 to a civil date (Howard Hinnant's algorithm): no library call, no locale.
void CivilFromDays(long long days, int& year, int& month, int& day) {
  // Counts from 0000-03-01 instead of 1970-01-01. With years starting in March the leap day comes
  // last, so month lengths need no leap-year case. Day 0 becomes 719468, which gives era 4,
  // yearOfEra 369, dayOfYear 306 and mp 10: 1 January 1970.
  days += 719468;
  // An era is 400 years, 146097 days. Division truncates toward zero, so negative days are shifted
  // first to round down: -1 gives era -1 and dayOfEra 146096.
  const long long era = (days >= 0 ? days : days - 146096) / 146097;
  const long long dayOfEra = days - era * 146097;
  const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const long long mp = (5 * dayOfYear + 2) / 153;
  day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February belong to the March-based year before, hence the added one.
  year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

// Fills from the right, so short values get leading zeros (7 in two digits is "07") and digits
// that do not fit are dropped; `at` ends just past the field.
void PutDigits(char*& at, long long value, int digits) {
  for (int i = digits - 1; i >= 0; --i) {
    at[i] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  at += digits;
}

const char* SignalName(int number) {
  switch (number) {
    case SIGSEGV:
      return "SIGSEGV (segmentation fault)";
    case SIGABRT:
      return "SIGABRT (abort)";
    case SIGBUS:
      return "SIGBUS (bus error)";
    case SIGFPE:
      return "SIGFPE (arithmetic fault)";
    case SIGILL:
      return "SIGILL (illegal instruction)";
  }
  return "a fatal signal";
}

// A signal added here needs its own case in SignalName, or its line says only "a fatal signal".
constexpr int kFatalSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

// Only async-signal-safe calls: clock_gettime, write, signal, raise.
void OnFatalSignal(int number) {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  // The longest line takes 73 characters: 25 of timestamp, 19 of prefix, 28 of signal name and the
  // newline. The copy loop also stops at the end of the array.
  char line[160];
  Log::FormatTimestamp(now.tv_sec, now.tv_nsec, line);
  size_t length = 0;
  while (line[length] != '\0') ++length;
  for (const char* part : {"[error] run ended: ", SignalName(number), "\n"})
    for (; *part != '\0' && length < sizeof line; ++part) line[length++] = *part;
  [[maybe_unused]] ssize_t ignored = ::write(STDERR_FILENO, line, length);
  const int fd = State().crashDescriptor.load();
  if (fd >= 0) ignored = ::write(fd, line, length);
  ::signal(number, SIG_DFL);
  ::raise(number);
}

}  // namespace

void Log::FormatTimestamp(long long seconds, long nanoseconds, char* out) {
  long long days = seconds / 86400, rest = seconds % 86400;
  // Before 1970 the remainder is negative; borrowing a day makes it a time of day. Second -1
  // becomes day -1 with 86399 left, which is 23:59:59 on 1969-12-31.
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  int year, month, day;
  CivilFromDays(days, year, month, day);
  char* at = out;
  PutDigits(at, year, 4);
  *at++ = '-';
  PutDigits(at, month, 2);
  *at++ = '-';
  PutDigits(at, day, 2);
  *at++ = 'T';
  // For example, 7083 seconds into the day gives 01, 58 and 03.
  PutDigits(at, rest / 3600, 2);
  *at++ = ':';
  PutDigits(at, rest / 60 % 60, 2);
  *at++ = ':';
  PutDigits(at, rest % 60, 2);
  *at++ = '.';
  // Cut, not rounded, so the field cannot reach 1000: 999999999 ns gives 999.
  PutDigits(at, nanoseconds / 1000000, 3);
  *at++ = 'Z';
  *at++ = ' ';
  *at = '\0';
}

void Log::InstallCrashHandler() {
  for (int number : kFatalSignals) {
    struct sigaction action {};
    action.sa_handler = OnFatalSignal;
    sigemptyset(&action.sa_mask);
    // The default action is back as soon as the handler is entered, so a repeat of the same signal
    // does not run it again.
    action.sa_flags = SA_RESETHAND;
    ::sigaction(number, &action, nullptr);
  }
}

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

void Log::Write(LogLevel level, std::initializer_list<std::string_view> parts) {
  // Kept by each thread, with room for a long line from the start.
  thread_local std::string line = [] {
    std::string reserved;
    reserved.reserve(512);
    return reserved;
  }();
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  char stamp[32];
  FormatTimestamp(now.tv_sec, now.tv_nsec, stamp);
  // assign replaces the previous line but keeps the buffer's capacity, so only a line longer than
  // that capacity allocates.
  line.assign(stamp).append(Prefix(level));
  const size_t messageStart = line.size();
  for (std::string_view part : parts) line.append(part);
  line.push_back('\n');
  // Leaves out the timestamp, the prefix and the final newline. The view points into the thread's
  // buffer, which the next message overwrites.
  const std::string_view message = std::string_view(line).substr(messageStart, line.size() - messageStart - 1);
  LogState& state = State();
  // Taken after the line is built, so threads wait only for output, and every destination gets the
  // lines whole and in the same order.
  std::lock_guard lock(state.mutex);
  if (!state.quiet) std::fwrite(line.data(), 1, line.size(), stderr);
  // One write() per line on an O_APPEND descriptor: nothing sits in a user-space buffer.
  if (state.fileDescriptor >= 0) WriteAll(state.fileDescriptor, line);
  // Record locks the capture's own mutex inside this one. It must not log, since this mutex is not
  // recursive.
  for (LogCapture* capture : state.captures) capture->Record(level, message);
}

namespace {

// Opens the file the log writes to from now on, in place of any earlier one.
bool UseLogFile(const std::string& path, int extraFlags) {
  // Opened before the lock is taken, because the failure branch logs and Write needs the mutex. On
  // failure the earlier file stays in use.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | extraFlags, 0644);
  if (fd < 0) {
    Log::Error("Could not open log file " + path + ": " + std::strerror(errno));
    return false;
  }
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  if (state.fileDescriptor >= 0) ::close(state.fileDescriptor);
  state.fileDescriptor = fd;
  state.crashDescriptor = fd;
  return true;
}

}  // namespace

bool Log::OpenFile(const std::string& path) { return UseLogFile(path, 0); }

bool Log::OpenRunFile(const std::string& folder, int keep) {
  namespace fs = std::filesystem;
  auto name = [&](int age) {
    return folder + (age == 0 ? "/bellstrike.log" : "/bellstrike." + std::to_string(age) + ".log");
  };
  std::error_code error;
  fs::remove(name(std::max(keep - 1, 0)), error);
  for (int age = keep - 2; age >= 0; --age) {
    if (fs::exists(name(age), error)) fs::rename(name(age), name(age + 1), error);
    if (error) Warning("Could not keep the old log " + name(age) + ": " + error.message());
  }
  // Truncated, should the rotation have left the name in place.
  return UseLogFile(name(0), O_TRUNC);
}

void Log::CloseFile() {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  // Cleared before the close, so a crash after this point does not pick up a descriptor that is
  // being closed.
  state.crashDescriptor = -1;
  if (state.fileDescriptor >= 0) ::close(state.fileDescriptor);
  state.fileDescriptor = -1;
}

void Log::SetQuiet(bool quiet) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.quiet = quiet;
}

// Only the pointer is kept, so the capture must stay alive until Detach.
void Log::Attach(LogCapture* capture) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.captures.push_back(capture);
}

void Log::Detach(LogCapture* capture) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  // Write calls captures with the mutex held, so once this returns no thread is still inside this
  // capture's Record.
  std::erase(state.captures, capture);
}

}  // namespace engine
