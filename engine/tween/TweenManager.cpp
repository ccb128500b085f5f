#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

TweenManager::TweenManager() : life_(std::make_shared<const int>(0)) {}

TweenManager::~TweenManager() = default;

TweenManager& TweenManager::Current() { return World::Current().Get<TweenManager>(); }

void TweenManager::OnTweens() {
  Sweep();
  // The frame's times from the world's double clocks: summing the float deltas would drift by about
  // a microsecond every 20 s and loop ends would stop landing on whole frames.
  const double now = Time::timeAsDouble, unscaledNow = Time::unscaledTimeAsDouble;
  // On the first pass, or when the clocks were reset under us, the float deltas are all there is.
  const bool known = clockKnown_ && now >= lastTime_ && unscaledNow >= lastUnscaledTime_;
  const double scaled = known ? now - lastTime_ : Time::deltaTime;
  const double unscaled = known ? unscaledNow - lastUnscaledTime_ : Time::unscaledDeltaTime;
  lastTime_ = now;
  lastUnscaledTime_ = unscaledNow;
  clockKnown_ = true;
  updating_ = true;
  // Tweens made by callbacks are appended past `count` and wait for the next frame.
  const size_t count = active_.size();
  for (size_t i = 0; i < count; ++i) active_[i]->Advance(scaled, unscaled);
  updating_ = false;
  Sweep();
}

Tween& TweenManager::Acquire(Tween::Kind kind, Object* target, Tween::Getter getter, Tween::Setter setter,
                             const Vector4& endValue, float duration) {
  Tween* t;
  if (!free_.empty()) {
    t = free_.back();
    free_.pop_back();
  } else {
    t = &pool_.emplace_back();
  }
  active_.push_back(t);
  t->Begin(this, kind, target, std::move(getter), std::move(setter), endValue, duration);
  return *t;
}

Tween& TweenManager::To(Object* target, Tween::Getter getter, Tween::Setter setter, const Vector4& endValue,
                        float duration) {
  return Acquire(Tween::Kind::Value, target, std::move(getter), std::move(setter), endValue, duration);
}

Tween& TweenManager::ToAngles(Object* target, Tween::Getter getter, Tween::Setter setter,
                              const Vector3& endDegrees, float duration) {
  return Acquire(Tween::Kind::Angles, target, std::move(getter), std::move(setter), Vector4(endDegrees, 0),
                 duration);
}

Tween& TweenManager::Shake(Object* target, Tween::Getter getter, Tween::Setter setter,
                           Tween::Offsetter offsetter, float duration, const Vector3& strength, int vibrato,
                           float randomness, bool fadeOut) {
  Tween& t = Acquire(Tween::Kind::Shake, target, std::move(getter), std::move(setter), Vector4(0), duration);
  t.offsetter_ = offsetter;
  t.shake_.Build(t.duration_, strength, vibrato, randomness, fadeOut);
  return t;
}

Tween& TweenManager::Jump(Object* target, Tween::Getter getter, Tween::Setter setter, const Vector3& endValue,
                          float jumpPower, int numJumps, float duration) {
  Tween& t = Acquire(Tween::Kind::Jump, target, std::move(getter), std::move(setter), Vector4(endValue, 0),
                     duration);
  t.jumpPower_ = jumpPower;
  t.numJumps_ = std::max(numJumps, 1);
  return t;
}

template <class Match>
int TweenManager::KillWhere(Match match, bool complete) {
  int killed = 0;
  const size_t count = active_.size();  // completion callbacks may append; those are spared
  for (size_t i = 0; i < count; ++i) {
    Tween* t = active_[i];
    if (!t->IsActive() || !match(*t)) continue;
    ++killed;
    t->Kill(complete);
  }
  return killed;
}

int TweenManager::Kill(const Object* target, bool complete) {
  if (!target) return 0;
  return KillWhere([target](const Tween& t) { return t.target() == target; }, complete);
}

int TweenManager::Kill(const std::string& id, bool complete) {
  if (id.empty()) return 0;
  return KillWhere([&id](const Tween& t) { return t.id() == id; }, complete);
}

int TweenManager::KillAll(bool complete) {
  return KillWhere([](const Tween&) { return true; }, complete);
}

void TweenManager::Clear() {
  for (Tween* t : active_) t->Die();
  releaseNeeded_ = true;
  if (!Busy()) Sweep();
}

bool TweenManager::IsTweening(const Object* target) const {
  if (!target) return false;
  return std::any_of(active_.begin(), active_.end(),
                     [target](const Tween* t) { return t->IsActive() && t->target() == target; });
}

int TweenManager::ActiveCount() const {
  return static_cast<int>(
      std::count_if(active_.begin(), active_.end(), [](const Tween* t) { return t->IsActive(); }));
}

void TweenManager::RunCallback(std::function<void()>& callback) {
  ++callbackDepth_;
  callback();
  --callbackDepth_;
}

void TweenManager::Sweep() {
  if (Busy()) return;
  if (sweepNeeded_) {
    sweepNeeded_ = false;
    std::erase_if(active_, [this](Tween* t) {
      if (t->state_ != Tween::State::Dead) return false;
      dying_.push_back(t);
      return true;
    });
    // Dropping a tween's callbacks may run destructors of what they captured; count that as a
    // callback, so nothing they do can free the pool under us.
    ++callbackDepth_;
    for (Tween* t : dying_) {
      t->Recycle();
      free_.push_back(t);
    }
    --callbackDepth_;
    dying_.clear();
  }
  if (releaseNeeded_ && !sweepNeeded_ && active_.empty()) ReleasePool();
}

void TweenManager::SetCapacity(size_t tweens) {
  releaseNeeded_ = false;  // a Clear still pending would free what is wanted now
  active_.reserve(tweens);
  free_.reserve(tweens);
  dying_.reserve(tweens);
  while (pool_.size() < tweens) free_.push_back(&pool_.emplace_back());
}

void TweenManager::ReleasePool() {
  releaseNeeded_ = false;
  free_.clear();
  free_.shrink_to_fit();
  active_.shrink_to_fit();
  dying_.shrink_to_fit();
  pool_.clear();
  pool_.shrink_to_fit();
  life_ = std::make_shared<const int>(0);
}

}  // namespace engine
