/*
 * Turns the game's events into SDK calls: TrackEvent goes to the attribution SDK, the Log methods
 * go to FirebaseManager. Most of those pass through LogOneParameter or LogPerLevel, which look the
 * manager up on each call and drop the event if there is none. Nothing is queued here for later.
 */
#include "game/analytics/AnalysticManager.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "game/analytics/FirebaseManager.h"
#include "sdk/analytics/AttributionSdk.h"

AnalysticManager* AnalysticManager::Instance() {
  if (!m_Instance) {
    auto* go = engine::GameObject::Create("Analystic Manager");
    // Awake runs at once outside a build and makes this the front; inside one, claim it now.
    auto* front = go->AddComponent<AnalysticManager>();
    if (!m_Instance) m_Instance = front;
  }
  return m_Instance.get();
}

void AnalysticManager::Awake() {
  // Instance() may have claimed this very object before its Awake ran, so only a different holder
  // marks this one as a twin. The twin leaves before it could replace m_Instance or be kept across
  // loads.
  if (m_Instance && m_Instance.get() != this) {
    engine::DestroyImmediate(gameObject());
    return;
  }
  m_Instance = this;
  engine::DontDestroyOnLoad(gameObject());
}

void AnalysticManager::TrackEvent(const std::string& eventName) { sdk::AttributionSdk::TrackInAppEvent(eventName, {}); }

// Sends one event with a single text parameter; callers turn numbers into text first, so level 12
// goes out as "12".
void AnalysticManager::LogOneParameter(const std::string& eventName, const std::string& parameter,
                                       const std::string& value) {
  if (FirebaseManager* firebase = FirebaseManager::Instance())
    firebase->LogAnalyticsEvent(eventName, std::vector<sdk::AnalyticsParameter>{{parameter, value}});
}

void AnalysticManager::LogUseHammer(int index) { LogOneParameter("use_hammer", "type", std::to_string(index)); }

void AnalysticManager::LogWatchVideo(WatchVideoRewardType type) {
  LogOneParameter("watch_video", "type", WatchVideoRewardTypeName(type));
}

void AnalysticManager::LogShowInter(int level) { LogOneParameter("watch_inters", "level", std::to_string(level)); }

void AnalysticManager::LogOnAdLoadFailedEvent(int level) {
  LogOneParameter("AdLoadFailed", "level", std::to_string(level));
}

void AnalysticManager::LogOnAdDisplayFailedEvent(int level) {
  LogOneParameter("AdDisplayFailed", "level", std::to_string(level));
}

void AnalysticManager::LogShowNoAds(int level) { LogOneParameter("log_showNoAds", "level", std::to_string(level)); }

void AnalysticManager::LogNextButton() {
  if (FirebaseManager* firebase = FirebaseManager::Instance()) firebase->LogAnalyticsEvent("PressNextButton");
}

// Level 7 with the stem "log_win_level" sends "log_win_level_7" and then "log_win_level" with
// level "7"; level 10 sends only the second. Changing a stem renames both events.
void AnalysticManager::LogPerLevel(const std::string& stem, int level) {
  FirebaseManager* firebase = FirebaseManager::Instance();
  if (!firebase) return;
  // Early levels also get an event of their own, so a funnel reads without parameters.
  if (level <= 9) firebase->LogAnalyticsEvent(stem + "_" + std::to_string(level));
  firebase->LogAnalyticsEvent(stem, std::vector<sdk::AnalyticsParameter>{{"level", std::to_string(level)}});
}

void AnalysticManager::LogPlayLevel(int level) { LogPerLevel("log_play_level", level); }
void AnalysticManager::LogWinLevel(int level) { LogPerLevel("log_win_level", level); }
void AnalysticManager::LogLoseLevel(int level) { LogPerLevel("log_lose_level", level); }
