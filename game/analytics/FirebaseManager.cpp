/*
 * Gates analytics behind the SDK's dependency check. Awake runs Init, which takes over m_Instance
 * and starts the check; a good answer leads to InitializeFirebase, which sets IsLoaded. From then
 * on the event and property methods forward to FirebaseAnalyticsManager.
 */
#include "game/analytics/FirebaseManager.h"

#include "engine/core/Objects.h"
#include "engine/platform/Log.h"
#include "sdk/analytics/AnalyticsSdk.h"

void FirebaseManager::Awake() { Init(); }

void FirebaseManager::Init() {
  m_Instance = this;
  engine::DontDestroyOnLoad(gameObject());
  // The wrapper must exist before the check starts: once IsLoaded is true, the forwarding methods
  // use this pointer without testing it.
  if (!m_FirebaseAnalyticsManager) m_FirebaseAnalyticsManager = std::make_unique<FirebaseAnalyticsManager>();
  engine::Log::Info("Start Config");
  // The answer can arrive after this manager is gone, so the callback holds a Ref and gives up if
  // it is empty.
  engine::Ref<FirebaseManager> self(this);
  sdk::AnalyticsSdk::CheckAndFixDependenciesAsync([self](sdk::DependencyStatus status) {
    FirebaseManager* manager = self.get();
    if (!manager) return;
    manager->dependencyStatus = status;
    if (status == sdk::DependencyStatus::Available) {
      manager->InitializeFirebase();
    } else {
      engine::Log::Error("Could not resolve all Firebase dependencies: " + sdk::DependencyStatusName(status));
    }
  });
}

// This flag alone opens the four forwarding methods below.
void FirebaseManager::InitializeFirebase() { IsLoaded = true; }

void FirebaseManager::LogAnalyticsEvent(const std::string& eventName) {
  if (IsLoaded) m_FirebaseAnalyticsManager->LogEvent(eventName);
}

void FirebaseManager::LogAnalyticsEvent(const std::string& eventName,
                                        const std::vector<sdk::AnalyticsParameter>& parameters) {
  if (IsLoaded) m_FirebaseAnalyticsManager->LogEvent(eventName, parameters);
}

void FirebaseManager::LogAnalyticsEvent(const std::string& eventName, const std::string& parameterName, double value) {
  if (IsLoaded) m_FirebaseAnalyticsManager->LogEvent(eventName, parameterName, value);
}

void FirebaseManager::SetUserProperty(const std::string& name, const std::string& value) {
  if (IsLoaded) m_FirebaseAnalyticsManager->SetUserProperty(name, value);
}
