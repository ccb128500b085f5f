#pragma once

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine
class LevelSelect;

// The level-select panel: a hidden full-screen grid of one button per level scene of the build,
// a close button, and the button that opens the panel.
class LevelSelectPrefab {
 public:
  static LevelSelect* Build(engine::RectTransform* canvas, int levelCount);
  static engine::GameObject* BuildButton(engine::RectTransform* parent, LevelSelect* select);
};
