#pragma once
#include <string>

namespace engine {

struct Scene {
  std::string name;
  int buildIndex = -1;
};

// The scene facade game code calls; loads take effect at the end of the frame.
struct SceneManager {
  static void LoadScene(int buildIndex);
  static void LoadScene(const std::string& name);
  static Scene GetActiveScene();
  static int sceneCountInBuildSettings();
};

}  // namespace engine
