#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

// The one scene-loading service of the run, on the long-lived services object: the panels, the
// HUD and the menus load scenes through it.
class SceneLoader : public engine::Behaviour {
 public:
  static inline engine::Ref<SceneLoader> instance;

  void Awake() override { instance = this; }

  int GetTotalScenesInBuildSettings() const;
  std::string GetCurrentSceneByName() const;
  int GetCurrentSceneByBuildIndex() const;
  void LoadScene(const std::string& sceneName);

  // The level scene for the shown level number ("LevelNumberEndless"): past the last built level
  // the endless-level table picks it. Shared by the menu's start and the completed panel.
  static std::string NextLevelSceneName();
  // Loads through the live loader, or straight through the engine where no menu made one (a level
  // opened on its own).
  static void Load(const std::string& sceneName);
};
