#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class SavedData;
class SoundHapticManager;

// Holder of the shared services, made with the main menu and kept across scene loads.
class GameEssentials : public engine::Behaviour {
 public:
  static inline engine::Ref<GameEssentials> instance;

  engine::Ref<SavedData> sd;
  engine::Ref<SoundHapticManager> SHM;

  // The level's sounds go through the services holder; a level opened without it falls back on the
  // manager itself, and without either it stays silent.
  static SoundHapticManager* Sounds();

  // Added first to the services object: a twin destroys the object before the others wake.
  void Awake() override;
};
