/*
 * Checks events and user properties against the naming rules and writes them to the journal, and
 * answers dependency checks after a delay. The LogEvent overloads meet in Journal, which throws
 * before anything is written. A dependency check reads its settings on the calling thread, waits
 * on a worker thread or a browser timer, and posts the answer to MainThreadQueue. The workers
 * share one Checks object, whose mutex guards its flags and its thread list.
 */
#include "sdk/analytics/AnalyticsSdk.h"

#include <cctype>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#ifdef __EMSCRIPTEN__
#include <emscripten/eventloop.h>
#endif

#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "sdk/analytics/AnalyticsException.h"
#include "sdk/analytics/AnalyticsJournal.h"
#include "sdk/analytics/MainThreadQueue.h"

namespace sdk {
namespace {

constexpr size_t kMaxNameLength = 40;
constexpr size_t kMaxTextValueLength = 100;

void CheckName(const std::string& what, const std::string& name) {
  // The empty test comes before name[0] is read. The casts are needed because the character
  // functions are undefined for negative char values.
  bool ok = !name.empty() && name.size() <= kMaxNameLength && std::isalpha(static_cast<unsigned char>(name[0]));
  for (char c : name) ok = ok && (std::isalnum(static_cast<unsigned char>(c)) || c == '_');
  // Searching from position 0 matches a prefix only: "sdk_open" is refused, "my_sdk_open" passes.
  ok = ok && name.rfind("sdk_", 0) != 0;  // the SDK's own events
  if (!ok) throw AnalyticsException("Invalid " + what + " name '" + name + "'");
}

nlohmann::json ValueOf(const AnalyticsParameter& p) {
  if (auto* text = std::get_if<std::string>(&p.value)) {
    if (text->size() > kMaxTextValueLength)
      throw AnalyticsException("Value of parameter '" + p.name + "' is longer than 100 characters");
    return *text;
  }
  if (auto* whole = std::get_if<long long>(&p.value)) return *whole;
  return std::get<double>(p.value);
}

// The line is appended last, so one bad parameter means the whole event is not written. When a
// parameter name occurs twice, the later value wins.
void Journal(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  CheckName("event", name);
  nlohmann::json params = nlohmann::json::object();
  for (const AnalyticsParameter& p : parameters) {
    CheckName("parameter", p.name);
    params[p.name] = ValueOf(p);
  }
  AnalyticsJournal::Append("analytics", {{"event", name}, {"params", params}});
}

// The worker threads of the dependency checks, joined at exit so none outlives the program.
struct Checks {
  std::mutex mutex;
  std::condition_variable changed;
  bool hold = false;
  bool stopping = false;
  std::vector<std::thread> threads;

  // The lock is released before the joins, because each worker must take the mutex again to leave
  // its wait; joining while holding it would deadlock. Clearing hold and setting stopping lets
  // held checks end too.
  ~Checks() {
    {
      std::lock_guard<std::mutex> lock(mutex);
      stopping = true;
      hold = false;
    }
    changed.notify_all();
    for (auto& t : threads)
      if (t.joinable()) t.join();
  }
};

Checks& TheChecks() {
  static Checks checks;
  return checks;
}

}  // namespace

void AnalyticsSdk::LogEvent(const std::string& name) { Journal(name, {}); }

void AnalyticsSdk::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  Journal(name, parameters);
}

void AnalyticsSdk::LogEvent(const std::string& name, const std::string& parameterName, long long value) {
  Journal(name, {AnalyticsParameter(parameterName, value)});
}

void AnalyticsSdk::LogEvent(const std::string& name, const std::string& parameterName, double value) {
  Journal(name, {AnalyticsParameter(parameterName, value)});
}

void AnalyticsSdk::SetUserProperty(const std::string& name, const std::string& value) {
  // User properties have a tighter limit than the 40 characters CheckName allows, so the length is
  // tested here first.
  if (name.empty() || name.size() > 24) throw AnalyticsException("Invalid user property name '" + name + "'");
  CheckName("user property", name);
  if (value.size() > 36) throw AnalyticsException("Value of user property '" + name + "' is longer than 36 characters");
  AnalyticsJournal::Append("analytics", {{"userProperty", name}, {"value", value}});
}

void AnalyticsSdk::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onComplete) {
  // Settings are read here, on the main thread; the worker only waits and answers.
  double seconds = std::max(0.0, engine::Settings::GetNumber("analytics.dependencyCheckSeconds", 0.05));
  std::string name = engine::Settings::GetString("analytics.dependencyStatus", "Available");
  DependencyStatus status = DependencyStatus::UnavailableOther;
  if (auto parsed = DependencyStatusFromName(name))
    status = *parsed;
  else
    engine::Log::Warning("analytics: unknown dependency status '" + name + "'; the check answers UnavailableOther");
  MainThreadQueue::EnsurePump();
  MainThreadQueue::PendingCount();  // makes the queue before the checks, so it outlives their threads
#ifdef __EMSCRIPTEN__
  // The browser build has no threads: the browser's timer waits instead, and the answer goes through
  // the same queue, so it still arrives at the start of a frame.
  auto* answer = new std::function<void()>([onComplete = std::move(onComplete), status] {
    MainThreadQueue::Post([onComplete, status] { onComplete(status); });
  });
  emscripten_set_timeout(
      [](void* work) {
        // Takes ownership of the function allocated for the timer, so it is freed once it has run.
        std::unique_ptr<std::function<void()>> owned(static_cast<std::function<void()>*>(work));
        (*owned)();
      },
      seconds * 1000.0, answer);
#else
  Checks& checks = TheChecks();
  // Held while the thread is added, so the new worker stops at its own lock until the list is
  // complete. A finished thread stays in the list until WaitForChecks or program exit joins it.
  std::lock_guard<std::mutex> lock(checks.mutex);
  checks.threads.emplace_back([&checks, seconds, status, onComplete = std::move(onComplete)] {
    std::unique_lock<std::mutex> wait(checks.mutex);
    // Only stopping ends this wait early. A notify from HoldChecks wakes the thread, but it goes
    // back to waiting for the rest of its time; hold is looked at in the next wait.
    checks.changed.wait_for(wait, std::chrono::duration<double>(seconds), [&] { return checks.stopping; });
    checks.changed.wait(wait, [&] { return !checks.hold || checks.stopping; });
    if (checks.stopping) return;
    // Unlocked before posting, so the queue's mutex is not taken while this one is held.
    wait.unlock();
    MainThreadQueue::Post([onComplete, status] { onComplete(status); });
  });
#endif
}

void AnalyticsSdk::HoldChecks(bool hold) {
  Checks& checks = TheChecks();
  {
    std::lock_guard<std::mutex> lock(checks.mutex);
    checks.hold = hold;
  }
  checks.changed.notify_all();
}

void AnalyticsSdk::WaitForChecks() {
  Checks& checks = TheChecks();
  std::vector<std::thread> running;
  {
    std::lock_guard<std::mutex> lock(checks.mutex);
    // The threads are moved out and joined without the lock, which they need to finish. While hold
    // is set the joins block, so release the checks first.
    running.swap(checks.threads);
  }
  for (auto& t : running)
    if (t.joinable()) t.join();
}

}  // namespace sdk
