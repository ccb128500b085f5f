#pragma once
#include "engine/core/Subsystem.h"

// Reads Esc in every frame's input phase, paused or not, so the pause menu closes with the key that
// opened it; scripts do not run while the game is paused.
class PauseKeys : public engine::Subsystem {
 public:
  static constexpr engine::SubsystemOrder kFrameOrder = engine::SubsystemOrder::GameKeys;
  void OnInput() override;
};
