/*
 * Links a watch into, and back out of, the singly linked list whose head sits in the watched
 * transform, so a watch is on at most one list.
 */
#include "engine/core/TransformWatch.h"

#include "engine/core/Transform.h"

namespace engine {

void TransformWatch::Watch(Transform* t) {
  Unwatch();
  changed_ = true;
  if (!t) return;
  watched_ = t;
  next_ = t->watches_;
  t->watches_ = this;
}

void TransformWatch::Unwatch() {
  if (!watched_) return;
  for (TransformWatch** link = &watched_->watches_; *link; link = &(*link)->next_)
    if (*link == this) {
      *link = next_;
      break;
    }
  watched_ = nullptr;
  next_ = nullptr;
  changed_ = true;
}

}  // namespace engine
