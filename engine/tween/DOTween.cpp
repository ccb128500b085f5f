#include "engine/tween/DOTween.h"

#include "engine/core/World.h"

namespace engine {

// Without a world there is nothing to stop; a manager is not made just to find it empty.
static TweenManager* Existing() {
  return World::HasCurrent() ? World::Current().Find<TweenManager>() : nullptr;
}

int DOTween::Kill(const Object* target, bool complete) {
  TweenManager* m = Existing();
  return m ? m->Kill(target, complete) : 0;
}

int DOTween::Kill(const std::string& id, bool complete) {
  TweenManager* m = Existing();
  return m ? m->Kill(id, complete) : 0;
}

int DOTween::KillAll(bool complete) {
  TweenManager* m = Existing();
  return m ? m->KillAll(complete) : 0;
}

void DOTween::SetTweensCapacity(int tweeners) {
  if (tweeners > 0) TweenManager::Current().SetCapacity(static_cast<size_t>(tweeners));
}

void DOTween::Clear() {
  if (TweenManager* m = Existing()) m->Clear();
}

bool DOTween::IsTweening(const Object* target) {
  TweenManager* m = Existing();
  return m && m->IsTweening(target);
}

int DOTween::TotalActiveTweens() {
  TweenManager* m = Existing();
  return m ? m->ActiveCount() : 0;
}

}  // namespace engine
