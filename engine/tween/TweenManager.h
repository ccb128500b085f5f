#pragma once
// engine/tween: tweens of transforms, materials, UI and plain numbers, their eases, loops and
// callbacks, run once per frame after the delayed calls.

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/tween/Tween.h"

namespace engine {

// Runs every tween of a world in the frame's tween phase. Tweens live in a pool that only grows: a
// dead tween's storage is reused by the next one, so a frame of running tweens allocates nothing.
// Tweens killed during the phase (by callbacks, or by their target's destruction) leave the list at
// its end; those made during it join the next frame.
class TweenManager : public Subsystem {
 public:
  static constexpr SubsystemOrder kFrameOrder = SubsystemOrder::Tweens;
  TweenManager();
  ~TweenManager() override;

  // The current world's manager, made on first use.
  static TweenManager& Current();

  void OnTweens() override;

  // A plain value from its getter's value to `endValue`; the building block of every shortcut.
  Tween& To(Object* target, Tween::Getter getter, Tween::Setter setter, const Vector4& endValue,
            float duration);
  // Euler angles in degrees, each turning the shorter way round (x, y, z of the value).
  Tween& ToAngles(Object* target, Tween::Getter getter, Tween::Setter setter, const Vector3& endDegrees,
                  float duration);
  // Random offsets around the start value (see ShakePath), combined with it by `offsetter`.
  Tween& Shake(Object* target, Tween::Getter getter, Tween::Setter setter, Tween::Offsetter offsetter,
               float duration, const Vector3& strength, int vibrato, float randomness, bool fadeOut);
  // A position that hops `numJumps` times on Y, `jumpPower` high, on its way to `endValue`.
  Tween& Jump(Object* target, Tween::Getter getter, Tween::Setter setter, const Vector3& endValue,
              float jumpPower, int numJumps, float duration);

  // Each returns how many tweens it killed. Tweens that completion callbacks start meanwhile live on.
  int Kill(const Object* target, bool complete);
  int Kill(const std::string& id, bool complete);
  int KillAll(bool complete);
  // Kills every tween without callbacks and frees the pool; old handles read inactive.
  void Clear();

  bool IsTweening(const Object* target) const;
  int ActiveCount() const;
  size_t PoolSize() const { return pool_.size(); }
  // Grows the pool to `tweens` now, so a busy moment up to that many live tweens allocates nothing.
  void SetCapacity(size_t tweens);

 private:
  friend class Tween;
  friend class TweenHandle;

  Tween& Acquire(Tween::Kind kind, Object* target, Tween::Getter getter, Tween::Setter setter,
                 const Vector4& endValue, float duration);
  template <class Match>
  int KillWhere(Match match, bool complete);
  void NoteDeath() { sweepNeeded_ = true; }
  void RunCallback(std::function<void()>& callback);
  bool Busy() const { return updating_ || callbackDepth_ > 0; }
  void Sweep();
  void ReleasePool();

  std::deque<Tween> pool_;  // stable addresses: handles and chained references point into it
  std::vector<Tween*> active_;
  std::vector<Tween*> free_;
  std::vector<Tween*> dying_;
  std::shared_ptr<const int> life_;  // handles watch it, so they never outlive the pool
  double lastTime_ = 0;              // the world's clocks at the last pass
  double lastUnscaledTime_ = 0;
  bool clockKnown_ = false;
  int callbackDepth_ = 0;
  bool updating_ = false;
  bool sweepNeeded_ = false;
  bool releaseNeeded_ = false;
};

}  // namespace engine
