#pragma once

class InGame;
class UIManager;

// The screens of a level scene on a canvas drawn over the HUD: the UI switcher, the completed panel
// (with the new-hammer claim panel), the failed panel, the shop, the level select, the rating prompt
// and the diamond counter. The shop and level-select buttons sit on the HUD's start screen, so they
// go with it when the run starts. Build after the HUD.
class ScreensPrefab {
 public:
  // `levelCount`: one level-select button per level scene of the build; `hud`: the HUD built before,
  // looked for in the scene when not given.
  static UIManager* Build(int levelCount, InGame* hud = nullptr);
};
