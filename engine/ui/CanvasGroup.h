#pragma once
#include "engine/core/Component.h"

namespace engine {

// Fades, locks or lets presses through a whole UI subtree at once: panels fade in with `alpha`,
// a panel being shown takes no presses with `interactable` off, and an overlay with `blocksRaycasts`
// off lets presses reach what is below it. Groups nest and multiply, up to one that ignores its parents.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  struct State {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  // The combined effect of the live groups on `go` and above it (one group per object is read).
  static State Resolve(const GameObject* go);
};

}  // namespace engine
