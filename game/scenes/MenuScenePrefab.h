#pragma once

class MainMenu;

// The first scene of the build: the long-lived objects (the bus and the shared services), then the
// menu canvas with its title, loading bar, the sound and haptic switches with their off marks, the
// privacy-policy link and the full-screen fade, bound to MainMenu.
class MenuScenePrefab {
 public:
  static MainMenu* Build();
};
