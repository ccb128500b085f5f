#pragma once
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/analytics/FirebaseAnalyticsManager.h"
#include "sdk/analytics/AnalyticsParameter.h"
#include "sdk/analytics/DependencyStatus.h"

// Starts the analytics SDK when made and passes events on only once the SDK's dependency check has
// answered that everything is available; events before that, or after a failed check, are dropped.
// Kept across loads; the newest manager always takes over.
class FirebaseManager : public engine::Behaviour {
 public:
  static inline engine::Ref<FirebaseManager> m_Instance;
  static FirebaseManager* Instance() { return m_Instance.get(); }

  // Read by every event call; an event racing the check's answer is merely dropped or sent.
  std::atomic<bool> IsLoaded{false};
  std::unique_ptr<FirebaseAnalyticsManager> m_FirebaseAnalyticsManager;
  std::atomic<sdk::DependencyStatus> dependencyStatus{sdk::DependencyStatus::UnavailableOther};

  void Awake() override;

  void Init();
  void InitializeFirebase();
  bool IsFirebaseReady() const { return IsLoaded; }

  void LogAnalyticsEvent(const std::string& eventName);
  void LogAnalyticsEvent(const std::string& eventName, const std::vector<sdk::AnalyticsParameter>& parameters);
  void LogAnalyticsEvent(const std::string& eventName, const std::string& parameterName, double value);
  void SetUserProperty(const std::string& name, const std::string& value);
};
