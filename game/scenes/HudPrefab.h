#pragma once
#include "engine/core/Prefab.h"

class InGame;

// The HUD of a level scene: a screen-space canvas laid out for a 1080x1920 portrait phone with the
// start screen (level number, the two upgrade buttons, the tap-to-start button with its hints), the
// run's counters and bars, the fighting panel and the power-up flash, every button bound to InGame.
//
// The tap-to-start button is the start screen itself: the upgrade buttons and hints are its children,
// so hiding the tapped button (InGame::TapToStart) takes the whole start screen away, and being drawn
// after it they take their own presses first.
class HudPrefab {
 public:
  struct Definition {
    bool shouldHelp = false;  // show the first helping hand on the start screen
  };

  // Builds the canvas with the InGame component (on the child object "InGame", the object the UI
  // switcher shows and hides) and makes sure the world has an event system to press the buttons.
  static InGame* Build(const Definition& definition);
  static InGame* Build() { return Build(Definition()); }

  // The small hammer piece that flies into the hand hammer while the hammer is built.
  static engine::Prefab HammerPiece();
};
