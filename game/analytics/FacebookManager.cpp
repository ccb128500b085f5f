/*
 * Brings up the social SDK and records who is logged in. Start either reports the activation at
 * once, if the SDK is already running, or initializes it and leaves the rest to InitCallback. That
 * reports the activation and, for a logged-in user, calls Authenticate to store the id.
 */
#include "game/analytics/FacebookManager.h"

#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/SavedData.h"
#include "sdk/analytics/SocialSdk.h"

using engine::Log;
using sdk::SocialSdk;

void FacebookManager::Start() {
  if (SocialSdk::IsInitialized()) {
    SocialSdk::ActivateApp();
    return;
  }
  // The callback may run after this object is destroyed, so it holds a Ref and checks it instead
  // of capturing this.
  engine::Ref<FacebookManager> self(this);
  SocialSdk::Init(
      [self] {
        if (FacebookManager* manager = self.get()) manager->InitCallback();
      },
      &FacebookManager::OnVisibilityChanged);
}

void FacebookManager::InitCallback() {
  // Being called back does not by itself mean success, so the state is asked again.
  if (!SocialSdk::IsInitialized()) {
    Log::Info("Failed to Initialize the Facebook SDK");
    return;
  }
  SocialSdk::ActivateApp();
  Log::Info("INIT success");
  if (SocialSdk::IsLoggedIn()) {
    Log::Info("FB is LoggedIn");
    Authenticate(false);
  }
}

void FacebookManager::Authenticate(bool /*showLoading*/) {
  auto userId = SocialSdk::CurrentAccessTokenUserId();
  if (!userId) return;
  m_FacebookID = *userId;
  SavedData* saved = SavedData::instance.get();
  // The preference key comes from SavedData when there is one, otherwise it is "facebookId".
  engine::PlayerPrefs::SetString(saved ? saved->facebookid : std::string("facebookId"), m_FacebookID);
}

void FacebookManager::OnVisibilityChanged(bool isGameShown) { engine::Time::timeScale = isGameShown ? 1.0f : 0.0f; }
