/*
 * Folds the live groups from an object up through its parents into one state: alphas multiply, and
 * a flag turned off by one group stays off.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace engine {

CanvasGroup::State CanvasGroup::Resolve(const GameObject* go) {
  State s;
  for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
    CanvasGroup* g = t->gameObject()->GetComponent<CanvasGroup>();  // one group per object
    if (!g || !g->isLive()) continue;
    s.alpha *= Mathf::Clamp01(g->alpha);
    s.interactable = s.interactable && g->interactable;
    s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
    // The ignoring group's own values are already folded in; a group that is not live never gets
    // here, so it cannot cut off its parents.
    if (g->ignoreParentGroups) break;
  }
  return s;
}

}  // namespace engine
