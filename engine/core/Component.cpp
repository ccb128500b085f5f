/*
 * Folds the awake, enabled, destroyed and hierarchy-active conditions into one live flag, and
 * calls a hook only when that flag flips.
 */
#include "engine/core/Component.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

const std::string& Component::name() const { return gameObject_->name; }
const std::string& Component::tag() const { return gameObject_->tag; }

void Component::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  if (awake_) RefreshLive();
}

void Component::Wake() {
  if (awake_ || destroyed_) return;
  awake_ = true;
  EngineAwake();
  RefreshLive();
}

void Component::RefreshLive() {
  bool should = awake_ && enabled_ && !destroyed_ && gameObject_->activeInHierarchy();
  if (should == live_) return;
  // Stored before the hook runs, so a hook that disables its own component re-enters here and
  // compares against the new state.
  live_ = should;
  if (live_)
    EngineBecameLive();
  else
    EngineBecameDormant();
}

void Component::MarkDestroyed() { MarkDead(); }

}  // namespace engine
