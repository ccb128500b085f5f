/*
 * Creates the event bus and the services object, adding the components in a deliberate order and
 * then linking them by hand. The links to the saved data and the sounds can only be set once those
 * components exist, which is why they follow GameEssentials instead of being set with it.
 */
#include "game/scenes/ServicesPrefab.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/scenes/AdsServicesPrefab.h"
#include "game/scenes/HouseAdsPrefab.h"
#include "game/art/SoundClips.h"
#include "game/core/EventManager.h"
#include "game/core/GameEssentials.h"
#include "game/core/SavedData.h"
#include "game/ui/PauseMenu.h"
#include "game/ui/SceneLoader.h"
#include "game/ui/SoundHapticManager.h"

using namespace engine;

GameObject* ServicesPrefab::BuildBus() {
  GameObject* bus = GameObject::Create("EventManager");
  bus->AddComponent<EventManager>();
  return bus;
}

GameObject* ServicesPrefab::BuildServices() {
  GameObject* services = GameObject::Create("GameEssentials");
  // GameEssentials first: a twin must destroy the object before the others register themselves.
  auto* essentials = services->AddComponent<GameEssentials>();
  auto* saved = services->AddComponent<SavedData>();
  services->AddComponent<SceneLoader>();
  auto* source = services->AddComponent<AudioSource>();
  // The source has no sound of its own to start with; SoundHapticManager is handed it below.
  source->playOnAwake = false;
  auto* sounds = services->AddComponent<SoundHapticManager>();
  sounds->audioSource = source;
  SoundClips::Fill(*sounds);
  essentials->sd = saved;
  essentials->SHM = sounds;
  services->AddComponent<PauseMenu>();
  HouseAdsPrefab::Build(services);
  AdsServicesPrefab::AddTo(services);
  return services;
}

void ServicesPrefab::BuildAll() {
  BuildBus();
  BuildServices();
}
