#pragma once

namespace engine {
class RectTransform;
}
class LevelCompleted;
class LevelFailed;
class PanelNewHammer;
class PanelRating;

// The result panels of a level scene, each a full-screen object that starts hidden: the completed
// panel with its new-hammer progress, the failed panel with its revive and retry sub-panels, the
// new-hammer claim panel and the rating prompt. Titles and smileys start at zero scale so that the
// panels' opening sequences grow them.
class PanelsPrefab {
 public:
  static LevelCompleted* BuildLevelCompleted(engine::RectTransform* canvas);
  static LevelFailed* BuildLevelFailed(engine::RectTransform* canvas);
  static PanelNewHammer* BuildNewHammer(engine::RectTransform* canvas);
  static PanelRating* BuildRating(engine::RectTransform* canvas);
};
