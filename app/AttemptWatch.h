#pragma once
// Watches the game as a referee would and writes the record of each level attempt: which level,
// which finale, won or failed, partners when the finale began, diamonds gathered, the tester's
// strength or the boss's cube, and how long it took.
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

class AttemptWatch {
 public:
  // Looks at the scene after a frame; returns the record of an attempt that has just ended.
  std::optional<nlohmann::ordered_json> AfterFrame();
  // Game seconds the current attempt has run.
  double attemptSeconds() const;
  bool inAttempt() const { return live_; }
  // Game seconds since anything moved on (a scene loaded, an attempt began or ended, another screen
  // came up), in an attempt or between attempts: the stuck check of the whole run.
  double secondsWithoutProgress() const;
  // The screen the player looks at, in words: the scene and the panel on top.
  static std::string ScreenName();

 private:
  std::optional<nlohmann::ordered_json> Watch();
  void Begin();
  nlohmann::ordered_json Record(const char* result) const;

  const void* hero_ = nullptr;
  bool live_ = false;
  std::string scene_;
  std::string finale_;
  int level_ = 0;
  std::optional<int> partners_;
  // The record of a loss whose panel still offers the revive: final if the next scene comes
  // without one ("No, thanks"), dropped if the revive carries the attempt on.
  std::optional<nlohmann::ordered_json> offeredLoss_;
  double startSeconds_ = 0;
  std::string lastScreen_;
  double progressSeconds_ = 0;
  uint64_t startFrame_ = 0;
};
