#include "engine/platform/Application.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string_view>
#include <system_error>
#include <utility>

#include "engine/platform/Log.h"
#ifdef __EMSCRIPTEN__
#include "engine/platform/web/BrowserTab.h"
#endif

namespace engine {

namespace {

struct ApplicationState {
  RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
  Application::UrlOpener urlOpener;
  std::string dataPathOverride;
  std::set<std::string> createdPaths;  // the folders already made, so each is made (or reported) once
};

// Built on first use, so code that runs before main can ask too.
ApplicationState& State() {
  static ApplicationState state;
  return state;
}

// Schemes are case-insensitive; the allowed ones are written in lower case.
bool StartsWithIgnoringCase(const std::string& text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

bool HasAllowedScheme(const std::string& url) {
  for (std::string_view scheme : {"http://", "https://", "market://"})
    if (url.size() > scheme.size() && StartsWithIgnoringCase(url, scheme)) return true;
  return false;
}

// Spaces, control characters and anything outside ASCII have no business in a store or web link.
bool IsPrintableAscii(const std::string& url) {
  return std::all_of(url.begin(), url.end(), [](unsigned char c) { return c > ' ' && c < 0x7f; });
}

// Keeps a refused URL on one readable log line.
std::string Escaped(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    if (c >= ' ' && c < 0x7f) {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    }
  }
  return out;
}

#ifndef __EMSCRIPTEN__  // the browser opens links in a tab (BrowserTab)
// In a forked child: tells the parent why the launch failed.
void ReportErrno(int pipeFd) {
  const int error = errno;
  [[maybe_unused]] ssize_t written = ::write(pipeFd, &error, sizeof error);
}

// Starts xdg-open without a shell. The middle child exits at once and is reaped here, so the opener
// becomes init's child and no zombie is left; a close-on-exec pipe reports a failed exec.
bool LaunchXdgOpen(const std::string& url) {
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
    Log::Warning(std::string("OpenURL: no pipe: ") + std::strerror(errno));
    return false;
  }
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    Log::Warning(std::string("OpenURL: fork failed: ") + std::strerror(errno));
    return false;
  }
  if (child == 0) {
    const pid_t grandchild = ::fork();
    if (grandchild < 0) ReportErrno(pipeFds[1]);
    if (grandchild != 0) ::_exit(0);
    ::setsid();
    const int devNull = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (devNull >= 0) ::dup2(devNull, STDIN_FILENO);
    char* argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
    ::execvp(argv[0], argv);
    ReportErrno(pipeFds[1]);
    ::_exit(127);
  }
  ::close(pipeFds[1]);
  while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
  }
  int execError = 0;
  ssize_t got;
  do {
    got = ::read(pipeFds[0], &execError, sizeof execError);
  } while (got < 0 && errno == EINTR);
  ::close(pipeFds[0]);
  if (got == static_cast<ssize_t>(sizeof execError)) {
    Log::Warning(std::string("OpenURL: could not start xdg-open: ") + std::strerror(execError));
    return false;
  }
  return true;
}

#endif

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') return home;
  if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr)
    return entry->pw_dir;
  return ".";
}

// The base directory rules ignore an unset, empty or relative variable and use the home fallback.
std::string XdgFolder(const char* variable, const char* homeFallback) {
  const char* xdg = std::getenv(variable);
  if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/bellstrike";
  return HomeFolder() + "/" + homeFallback + "/bellstrike";
}

std::string Created(const std::string& path) {
  ApplicationState& state = State();
  if (state.createdPaths.insert(path).second) {
    std::error_code error;
    if (std::filesystem::create_directories(path, error))
      std::filesystem::permissions(path, std::filesystem::perms::owner_all, error);
    if (error) Log::Error("Could not create the data folder " + path + ": " + error.message());
  }
  return path;
}

std::string UserFolder(const char* variable, const char* homeFallback) {
  const ApplicationState& state = State();
  return Created(state.dataPathOverride.empty() ? XdgFolder(variable, homeFallback) : state.dataPathOverride);
}

}  // namespace

RuntimePlatform Application::platform() { return State().platform; }

void Application::SetPlatform(RuntimePlatform platform) { State().platform = platform; }

std::string Application::productName() { return "Bellstrike"; }

std::string Application::version() { return BELLSTRIKE_VERSION; }

bool Application::CanOpenURL(const std::string& url) { return HasAllowedScheme(url) && IsPrintableAscii(url); }

bool Application::OpenURL(const std::string& url) {
  if (!CanOpenURL(url)) {
    Log::Warning("OpenURL refused \"" + Escaped(url) + "\": only http, https and market links open");
    return false;
  }
  const UrlOpener opener = State().urlOpener;  // a copy: the opener may replace itself
#ifdef __EMSCRIPTEN__
  if (opener) return opener(url);
  if (BrowserTab::Open(url)) return true;
  Log::Warning("OpenURL refused \"" + Escaped(url) + "\": the browser opens only http and https links");
  return false;
#else
  return opener ? opener(url) : LaunchXdgOpen(url);
#endif
}

void Application::SetUrlOpener(UrlOpener opener) { State().urlOpener = std::move(opener); }

std::string Application::persistentDataPath() { return UserFolder("XDG_DATA_HOME", ".local/share"); }
std::string Application::configPath() { return UserFolder("XDG_CONFIG_HOME", ".config"); }
std::string Application::cachePath() { return UserFolder("XDG_CACHE_HOME", ".cache"); }
std::string Application::statePath() { return UserFolder("XDG_STATE_HOME", ".local/state"); }

void Application::SetDataPath(const std::string& path) {
  ApplicationState& state = State();
  state.dataPathOverride = path;
  // A folder removed since (tests make and delete theirs) is made again when next asked for.
  state.createdPaths.clear();
}

bool Application::dataPathChosen() { return !State().dataPathOverride.empty(); }

}  // namespace engine
