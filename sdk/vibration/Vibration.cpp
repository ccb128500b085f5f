/*
 * Records vibration requests instead of performing them and works out for each whether a phone
 * would have vibrated. A request call fills in a Request, decides felt from the running platform
 * and passes it to Record, which stamps the platform, logs one line and appends to the shared
 * history. History and FeltCount read that same list, so a count covers everything since the last
 * ClearHistory that has not been dropped for age.
 */
#include "sdk/vibration/Vibration.h"

#include <algorithm>
#include <charconv>

#include "engine/platform/Log.h"

namespace sdk {

using engine::Application;
using engine::RuntimePlatform;

namespace {
// The last kKept requests, in storage reserved at start-up: a touch in the middle of a run records
// without allocating, and a long session does not grow it without end.
constexpr size_t kKept = 1024;
std::vector<Vibration::Request> history = [] {
  // Returning this local moves or elides it, so the reserved capacity survives; a copy need not
  // keep it.
  std::vector<Vibration::Request> reserved;
  reserved.reserve(kKept);
  return reserved;
}();

bool IsAndroid() { return Application::platform() == RuntimePlatform::Android; }
bool IsIos() { return Application::platform() == RuntimePlatform::IPhonePlayer; }
}  // namespace

void Vibration::Record(Request r, std::string_view what, std::string_view value, std::string_view unit) {
  r.platform = Application::platform();
  engine::Log::Info("vibration: ", what, value, unit, r.felt ? "" : " (not felt on this device)");
  // At 1024 entries the oldest 512 go in one erase, so the rest are shifted once per 512 requests
  // rather than on every one, and push_back stays within the reserved storage. Entries change
  // place here: do not hold a reference to one across a request.
  if (history.size() >= kKept) history.erase(history.begin(), history.begin() + kKept / 2);
  history.push_back(std::move(r));
}

void Vibration::Vibrate(int64_t milliseconds) {
  Request r;
  r.kind = Kind::Duration;
  r.milliseconds = milliseconds;
  r.felt = (IsAndroid() || IsIos()) && milliseconds > 0;  // iOS has one fixed-length buzz
  // The longest int64_t takes 20 characters with its sign. to_chars writes no terminator, so the
  // length comes from the end pointer.
  char number[24];
  const auto end = std::to_chars(number, number + sizeof number, milliseconds).ptr;
  Record(std::move(r), "vibrate ", std::string_view(number, static_cast<size_t>(end - number)), " ms");
}

void Vibration::VibratePop() {
  Request r;
  r.kind = Kind::Pop;
  r.felt = IsIos();
  Record(std::move(r), "pop");
}

void Vibration::VibratePeek() {
  Request r;
  r.kind = Kind::Peek;
  r.felt = IsIos();
  Record(std::move(r), "peek");
}

void Vibration::Vibrate(const std::vector<int64_t>& pattern, int repeat) {
  Request r;
  r.kind = Kind::Pattern;
  r.pattern = pattern;
  r.repeat = repeat;
  // Android refuses a repeat index outside the pattern; iOS plays no patterns.
  bool validRepeat = repeat >= -1 && repeat < static_cast<int>(pattern.size());
  // With two entries, repeat -1, 0 and 1 pass and 2 fails. An empty pattern passes with -1 but is
  // still not felt, as any_of over nothing is false.
  r.felt = IsAndroid() && validRepeat &&
           std::any_of(pattern.begin(), pattern.end(), [](int64_t ms) { return ms > 0; });
  std::string text = "pattern";
  for (int64_t ms : pattern) text.append(" ").append(std::to_string(ms));
  text.append(" repeat ").append(std::to_string(repeat));
  Record(std::move(r), text);
}

// felt stays false, so a cancel is kept in the history but never adds to FeltCount.
void Vibration::Cancel() {
  Request r;
  r.kind = Kind::Cancel;
  Record(std::move(r), "cancel");
}

bool Vibration::HasVibrator() { return IsAndroid() || IsIos(); }

const std::vector<Vibration::Request>& Vibration::History() { return history; }
void Vibration::ClearHistory() { history.clear(); }
int Vibration::FeltCount() {
  return static_cast<int>(std::count_if(history.begin(), history.end(), [](const Request& r) { return r.felt; }));
}

}  // namespace sdk
