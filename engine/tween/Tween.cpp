/*
 * Carries one reusable tween from Begin through its settings and steps to its death. Advance waits
 * out the delay, Startup then reads the start value, Locate turns elapsed time into a loop and a
 * time within it, ValueAt turns that into a value, and Show passes it to the setter and runs the
 * callbacks. Getter, setter and callbacks may kill the tween, so activity is checked again after
 * they run. Settings made on an inactive tween are ignored.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/Mathf.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {

// 60 frames of 1/60 s may add up to a hair under 1 s; a 1 s tween must still end on frame 60, so loop
// ends and delays within this margin count as reached.
constexpr double kEpsilon = 1e-6;

}  // namespace

void Tween::Begin(TweenManager* manager, Kind kind, Object* target, Getter getter, Setter setter,
                  const Vector4& endValue, float duration) {
  manager_ = manager;
  // Has to precede SetTarget and SetEase, which do nothing on an inactive tween.
  state_ = State::Active;
  kind_ = kind;
  SetTarget(target);
  getter_ = std::move(getter);
  setter_ = std::move(setter);
  endInput_ = endValue;
  start_ = end_ = change_ = Vector4(0);
  duration_ = std::max(0.0f, duration);
  delay_ = 0;
  loops_ = 1;
  loopType_ = LoopType::Restart;
  relative_ = ignoreTimeScale_ = paused_ = started_ = false;
  delayElapsed_ = elapsed_ = 0;
  SetEase(Ease::Unset);
}

// Begin does not clear the id, the callbacks, the offsetter or the shake, so they must go here or
// the next tween would inherit them. Emptying the functions also releases what they captured.
void Tween::Recycle() {
  state_ = State::Free;
  target_ = nullptr;
  hasTarget_ = false;
  id_.clear();
  getter_ = nullptr;
  setter_ = nullptr;
  offsetter_ = nullptr;
  shake_.Clear();
  onComplete_ = nullptr;
  onUpdate_ = nullptr;
}

Tween& Tween::SetEase(Ease ease) {
  if (!IsActive()) return *this;
  // The default is read now: changing it later leaves running tweens as they are.
  ease_ = ease != Ease::Unset ? ease : DOTween::defaultEaseType;
  if (ease_ == Ease::Unset) ease_ = Ease::OutQuad;
  overshoot_ = Easing::DefaultParameter(ease_);
  period_ = 0;
  return *this;
}

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude) {
  return SetEase(ease, overshootOrAmplitude, 0);
}

Tween& Tween::SetEase(Ease ease, float amplitude, float period) {
  // Resolves Unset and resets both parameters, so the given values must be stored after it.
  SetEase(ease);
  if (!IsActive()) return *this;
  overshoot_ = amplitude;
  period_ = period;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType loopType) {
  if (!IsActive()) return *this;
  // Any negative count means endless and is stored as -1; 0 becomes a single loop.
  loops_ = loops < 0 ? -1 : std::max(loops, 1);
  loopType_ = loopType;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (IsActive() && !started_) delay_ = std::max(0.0f, seconds);
  return *this;
}

Tween& Tween::SetUpdate(bool ignoreTimeScale) {
  if (IsActive()) ignoreTimeScale_ = ignoreTimeScale;
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  // Startup has already used this flag to work out the end value, so a later change is refused.
  if (IsActive() && !started_) relative_ = relative;
  return *this;
}

Tween& Tween::SetId(std::string id) {
  if (IsActive()) id_ = std::move(id);
  return *this;
}

Tween& Tween::SetTarget(Object* target) {
  if (!IsActive()) return *this;
  target_ = target;
  hasTarget_ = target != nullptr;
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (IsActive()) onComplete_ = std::move(callback);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (IsActive()) onUpdate_ = std::move(callback);
  return *this;
}

void Tween::Pause() {
  if (IsActive()) paused_ = true;
}

void Tween::Play() {
  if (IsActive()) paused_ = false;
}

void Tween::Kill(bool complete) {
  if (state_ != State::Active) return;
  if (complete)
    Complete();
  else
    Die();
}

void Tween::Complete() {
  if (state_ != State::Active) return;
  if (TargetGone()) return Die();
  // A tween completed during its delay still needs its start value, since relative, shake and
  // incremental ends are built on it.
  if (!started_) Startup();
  if (!IsActive()) return;
  // An endless tween has no last loop: it ends the one it is in.
  Place end = loops_ < 0 ? Place{Locate().loop, duration_, true} : Place{loops_ - 1, duration_, true};
  Show(end);
}

float Tween::Elapsed(bool includeLoops) const {
  if (!started_) return 0;
  if (includeLoops)
    return static_cast<float>(loops_ < 0 ? elapsed_ : std::min(elapsed_, double(duration_) * loops_));
  return static_cast<float>(Locate().time);
}

float Tween::Duration(bool includeLoops) const {
  if (!includeLoops) return duration_;
  return loops_ < 0 ? std::numeric_limits<float>::infinity() : duration_ * static_cast<float>(loops_);
}

int Tween::CompletedLoops() const {
  if (!started_) return 0;
  Place p = Locate();
  if (p.done) return loops_;
  // A loop standing exactly on its end counts as completed: with three 1 s loops, 2 s is located
  // in loop 1 at time 1, which gives 2.
  return static_cast<int>(p.time >= duration_ && duration_ > 0 ? p.loop + 1 : p.loop);
}

void Tween::Advance(double scaledDelta, double unscaledDelta) {
  if (state_ != State::Active) return;
  if (TargetGone()) return Die();
  if (paused_) return;
  double delta = ignoreTimeScale_ ? unscaledDelta : scaledDelta;
  // With a zero delta, as when scaled time stands still, neither the setter nor OnUpdate runs.
  if (delta <= 0) return;
  if (!started_) {
    delayElapsed_ += delta;
    if (delayElapsed_ + kEpsilon < delay_) return;
    // Time beyond the delay is carried into the tween: a 0.5 s delay passed at 0.52 s starts it
    // 0.02 s in. The floor covers a delay accepted a hair early.
    delta = std::max(0.0, delayElapsed_ - delay_);
    Startup();
    if (!IsActive()) return;
  }
  elapsed_ += delta;
  Show(Locate());
}

void Tween::Startup() {
  started_ = true;
  start_ = getter_ ? getter_() : Vector4(0);
  if (kind_ == Kind::Shake) {
    end_ = start_;
    change_ = Vector4(0);
  } else if (relative_) {
    change_ = endInput_;
    end_ = start_ + endInput_;
  } else {
    end_ = endInput_;
    // For angles this is replaced just below: from 350 to 10 degrees the change is +20, not -340,
    // so the value climbs towards 370 and the end sets 10, the same rotation.
    change_ = end_ - start_;
    // Fast rotation: each Euler angle turns the shorter way round to its end angle.
    if (kind_ == Kind::Angles)
      for (int i = 0; i < 3; ++i) change_[i] = Mathf::DeltaAngle(start_[i], end_[i]);
  }
}

Tween::Place Tween::Locate() const {
  const double d = duration_;
  // Without a duration there is nothing to divide by: a finite tween is done at once on its last
  // loop, while an endless one stays in loop 0.
  if (d <= 0) return Place{std::max(loops_ - 1, 0), 0, loops_ >= 0};
  if (loops_ >= 0 && elapsed_ + kEpsilon >= d * loops_) return Place{loops_ - 1, d, true};
  double loop = std::floor((elapsed_ + kEpsilon) / d);
  double into = elapsed_ - loop * d;
  // A boundary between loops is shown as the end of the finished loop, so its end value is not
  // skipped: 1 s loops at 3 s give loop 2 at time 1.
  if (loop > 0 && into <= kEpsilon) return Place{static_cast<int64_t>(loop) - 1, d, false};
  return Place{static_cast<int64_t>(loop), std::max(into, 0.0), false};
}

Vector4 Tween::ValueAt(const Place& place) const {
  const bool backwards = loopType_ == LoopType::Yoyo && place.loop % 2 != 0;
  const float d = duration_;
  const float time = d <= 0 ? 0.0f : static_cast<float>(backwards ? d - place.time : place.time);
  if (kind_ == Kind::Shake) {
    Vector3 offset = d <= 0 ? Vector3(0) : shake_.Evaluate(time, ease_, overshoot_, period_);
    // Returning the stored start for a zero offset avoids rounding in the offsetter, so the shake
    // can end on it exactly.
    return offset == Vector3(0) ? start_ : offsetter_(start_, offset);
  }
  float f = d <= 0 ? (backwards ? 0.0f : 1.0f) : Easing::Evaluate(ease_, time, d, overshoot_, period_);
  Vector4 from = start_, to = end_;
  // Each loop is shifted by the whole change: with start 0 and change 5, loop 2 runs from 10 to
  // 15.
  if (loopType_ == LoopType::Incremental && place.loop > 0) {
    from = start_ + change_ * static_cast<float>(place.loop);
    to = start_ + change_ * static_cast<float>(place.loop + 1);
  }
  if (kind_ == Kind::Jump) return JumpAt(from, to, f);
  // Exact ends skip the arithmetic, so rounding cannot leave the value beside its target.
  if (f == 0) return from;
  if (f == 1) return to;
  return from + change_ * f;
}

Vector4 Tween::JumpAt(const Vector4& from, const Vector4& to, float progress) const {
  if (progress == 1) return to;
  // Across: straight, at the eased progress. Up: one parabola of height jumpPower per jump, on top of
  // a rise to the end height that eases out over the progress.
  Vector4 v = from + (to - from) * progress;
  float rise = Easing::Evaluate(Ease::OutQuad, progress, 1.0f);
  float hops = progress * static_cast<float>(numJumps_);
  // The fraction of the current jump: with 2 jumps at progress 0.25 it is 0.5, where the arc adds
  // the full jumpPower; at whole hops it adds nothing.
  float s = hops - std::floor(hops);
  v.y = from.y + (to.y - from.y) * rise + 4.0f * jumpPower_ * s * (1.0f - s);
  return v;
}

void Tween::Show(const Place& place) {
  if (setter_) setter_(ValueAt(place));
  if (!IsActive()) return;
  Run(onUpdate_);
  if (!IsActive() || !place.done) return;
  // Dead before the callback, so a Kill or Complete from inside it finds nothing left to do.
  std::function<void()> done = std::move(onComplete_);
  // A moved-from std::function has an unspecified state, so it is emptied explicitly.
  onComplete_ = nullptr;
  Die();
  Run(done);
}

void Tween::Die() {
  // Keeps a second call from reporting the same death to the manager twice.
  if (state_ != State::Active) return;
  state_ = State::Dead;
  ++generation_;
  if (manager_) manager_->NoteDeath();
}

void Tween::Run(std::function<void()>& callback) {
  if (!callback) return;
  if (!manager_) return callback();
  manager_->RunCallback(callback);
}

}  // namespace engine
