/*
 * Keeps one services holder across scene loads and finds the sound manager through it.
 */
#include "game/core/GameEssentials.h"

#include "engine/core/Objects.h"
#include "game/ui/SoundHapticManager.h"

void GameEssentials::Awake() {
  if (instance && instance.get() != this) {
    engine::DestroyImmediate(gameObject());
    // Returning here keeps a twin from taking over `instance`.
    return;
  }
  instance = this;
  engine::DontDestroyOnLoad(gameObject());
}

SoundHapticManager* GameEssentials::Sounds() {
  if (GameEssentials* g = instance.get())
    if (SoundHapticManager* shm = g->SHM.get()) return shm;
  return SoundHapticManager::instance.get();
}
