#include "game/scenes/AdsServicesPrefab.h"

#include "engine/core/GameObject.h"
#include "game/ads/MaxMediationManager.h"
#include "game/analytics/FacebookManager.h"
#include "game/analytics/FirebaseManager.h"

void AdsServicesPrefab::AddTo(engine::GameObject* services) {
  // The analytics start-up first, so the mediation manager's first events find it.
  services->AddComponent<FirebaseManager>();
  services->AddComponent<FacebookManager>();
  services->AddComponent<MaxMediationManager>();
}
