/*
 * Wraps the engine's scene manager and works out which numbered scene comes next. Callers can pass
 * the name from NextLevelSceneName to Load, which works with or without a live loader.
 */
#include "game/ui/SceneLoader.h"

#include "engine/core/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/GameMaster.h"
#include "game/core/SavedData.h"

using engine::SceneManager;

int SceneLoader::GetTotalScenesInBuildSettings() const { return SceneManager::sceneCountInBuildSettings(); }

std::string SceneLoader::GetCurrentSceneByName() const { return SceneManager::GetActiveScene().name; }

int SceneLoader::GetCurrentSceneByBuildIndex() const { return SceneManager::GetActiveScene().buildIndex; }

void SceneLoader::LoadScene(const std::string& sceneName) { SceneManager::LoadScene(sceneName); }

std::string SceneLoader::NextLevelSceneName() {
  int shown = SavedData::ReadInt("LevelNumberEndless");
  int scenes = SceneManager::sceneCountInBuildSettings();
  // With 31 scenes in the build, level 30 loads scene "30", while level 31 is above 30 and goes to
  // the endless table.
  int scene = shown > scenes - 1 ? GameMaster::GetNextLevelSceneByEndlessLevel(shown) : shown;
  return std::to_string(scene);
}

void SceneLoader::Load(const std::string& sceneName) {
  if (SceneLoader* loader = instance.get())
    loader->LoadScene(sceneName);
  else
    SceneManager::LoadScene(sceneName);
}
