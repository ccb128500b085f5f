/*
 * Forwards scene calls to the current world and keeps no state itself; the active scene is
 * returned as a copy of its name and index.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/World.h"

namespace engine {

void SceneManager::LoadScene(int buildIndex) { World::Current().LoadScene(buildIndex); }
void SceneManager::LoadScene(const std::string& name) { World::Current().LoadScene(name); }
Scene SceneManager::GetActiveScene() {
  World& w = World::Current();
  return Scene{w.activeSceneName(), w.activeSceneIndex()};
}
int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(World::Current().buildList().size()); }

}  // namespace engine
