/*
 * Each call on a handle goes through get(), which checks the saved pointer, generation and pool
 * token, so a stale handle answers false or zero and ignores commands.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace engine {

TweenHandle::TweenHandle(Tween& tween) {
  if (!tween.IsActive() || !tween.manager_) return;
  tween_ = &tween;
  generation_ = tween.generation_;
  poolLife_ = tween.manager_->life_;
}

Tween* TweenHandle::get() const {
  // The pool token is tested before tween_ is dereferenced, since the pointer dangles once the
  // pool has been freed.
  if (!tween_ || poolLife_.expired()) return nullptr;
  return tween_->generation_ == generation_ && tween_->IsActive() ? tween_ : nullptr;
}

bool TweenHandle::IsPlaying() const {
  Tween* t = get();
  return t && t->IsPlaying();
}

float TweenHandle::Elapsed(bool includeLoops) const {
  Tween* t = get();
  return t ? t->Elapsed(includeLoops) : 0.0f;
}

void TweenHandle::Kill(bool complete) {
  if (Tween* t = get()) t->Kill(complete);
}

void TweenHandle::Complete() {
  if (Tween* t = get()) t->Complete();
}

void TweenHandle::Pause() {
  if (Tween* t = get()) t->Pause();
}

void TweenHandle::Play() {
  if (Tween* t = get()) t->Play();
}

}  // namespace engine
