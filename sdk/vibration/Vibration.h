#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Application.h"

namespace sdk {

// The device vibration facility. A desktop has no vibrator: every request is recorded and logged
// with what the phone would have done, so tests can check the Android and iOS branches.
class Vibration {
 public:
  enum class Kind { Duration, Pop, Peek, Pattern, Cancel };
  struct Request {
    Kind kind = Kind::Duration;
    int64_t milliseconds = 0;        // Duration
    std::vector<int64_t> pattern;    // Pattern: off, on, off, on, ... in milliseconds
    int repeat = -1;                 // Pattern: index to repeat from, -1 for none
    engine::RuntimePlatform platform = engine::RuntimePlatform::LinuxPlayer;
    bool felt = false;               // whether a phone of that platform would vibrate
  };

  static void Vibrate(int64_t milliseconds);
  static void VibratePop();   // iOS only: a short system tap
  static void VibratePeek();  // iOS only: a lighter tap
  static void Vibrate(const std::vector<int64_t>& pattern, int repeat);
  static void Cancel();
  static bool HasVibrator();

  // The requests made, oldest first; past 1024 the oldest half is dropped.
  static const std::vector<Request>& History();
  static void ClearHistory();
  // How many requests a phone would actually have felt.
  static int FeltCount();

 private:
  // Keeps the request and logs what it was, given in parts.
  static void Record(Request r, std::string_view what, std::string_view value = {}, std::string_view unit = {});
};

}  // namespace sdk
