#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"

namespace engine {

void AnimatorSystem::Add(Animator* animator) {
  for (const Ref<Animator>& a : animators_)
    if (a.get() == animator) return;
  animators_.emplace_back(animator);
}

void AnimatorSystem::Remove(Animator* animator) {
  // Only cleared here: OnAnimate may be walking the list.
  for (Ref<Animator>& a : animators_)
    if (a.get() == animator) a = nullptr;
}

void AnimatorSystem::OnAnimate() {
  // Animators that join during the walk (an event activating an object) start next frame.
  const size_t n = animators_.size();
  for (size_t i = 0; i < n; ++i) {
    Animator* a = animators_[i].get();
    if (!a || !a->isLive() || !a->ShouldAnimate()) continue;
    a->Update(a->updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime);
  }
  std::erase_if(animators_, [](const Ref<Animator>& a) { return !a; });
}

}  // namespace engine
