#pragma once
// The screen of a level whose file could not be loaded: it says which file failed and why, and after a
// few seconds goes on to the next level that can be played, so a broken file is never a dead end.
#include <string>

#include "engine/core/Behaviour.h"

class LevelLoadFailure : public engine::Behaviour {
 public:
  static constexpr float SecondsShown = 3.0f;
  static constexpr const char* kGoOn = "GoOn";

  // Empty when no level can be played: the screen then stays, and says so.
  std::string nextScene;

  LevelLoadFailure();
  // The screen on its own canvas, for the level of the given number.
  static LevelLoadFailure* Build(int level, const std::string& file, const std::string& why,
                                 const std::string& nextScene);

  void Start() override;
  void GoOn();
};
