#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/WatchVideoRewardType.h"

// The single analytics front the game calls: it knows every event name and parameter and picks the
// SDK for each. Made on first use of Instance() (object "Analystic Manager") and kept across loads;
// a front placed in a later scene destroys its own object at once.
class AnalysticManager : public engine::Behaviour {
 public:
  static inline engine::Ref<AnalysticManager> m_Instance;
  static AnalysticManager* Instance();

  void Awake() override;

  // To the attribution SDK: an in-app event with an empty map of values.
  void TrackEvent(const std::string& eventName);

  // To the analytics SDK, through FirebaseManager (dropped while it is not ready).
  void LogUseHammer(int index);                         // "use_hammer", "type"
  void LogWatchVideo(WatchVideoRewardType type);        // "watch_video", "type" = member name
  void LogShowInter(int level);                         // "watch_inters", "level"
  void LogOnAdLoadFailedEvent(int level);               // "AdLoadFailed", "level"
  void LogOnAdDisplayFailedEvent(int level);            // "AdDisplayFailed", "level"
  void LogShowNoAds(int level);                         // "log_showNoAds", "level"
  void LogNextButton();                                 // "PressNextButton"
  void LogPlayLevel(int level);                         // "log_play_level_N" (N <= 9), "log_play_level"
  void LogWinLevel(int level);                          // "log_win_level_N" (N <= 9), "log_win_level"
  void LogLoseLevel(int level);                         // "log_lose_level_N" (N <= 9), "log_lose_level"

 private:
  static void LogOneParameter(const std::string& eventName, const std::string& parameter, const std::string& value);
  static void LogPerLevel(const std::string& stem, int level);
};
