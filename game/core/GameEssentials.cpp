#include "game/core/GameEssentials.h"

#include "engine/core/Objects.h"

void GameEssentials::Awake() {
  if (instance && instance.get() != this) {
    engine::DestroyImmediate(gameObject());
    return;
  }
  instance = this;
  engine::DontDestroyOnLoad(gameObject());
}
