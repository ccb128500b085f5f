#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/ShakePath.h"

namespace engine {

class TweenManager;

// One tween: drives a value of up to four floats (a number, a colour, a position...) through a setter,
// from the value its getter reads when the tween starts to an end value.
//
// Timing, as the game relies on it:
// - It advances in the world's tween phase by the frame's scaled time (SetUpdate(true): unscaled), so
//   a time scale of 0 freezes it. A tween made before that phase advances in the same frame; one made
//   from a tween callback starts advancing on the next frame.
// - The start value is read when the delay is over, not when the tween is made.
// - The delay runs once, before the first loop. Time left over from the frame that ends it goes into
//   the tween, and so does the time past a loop's end into the next loop.
// - On a loop's end it shows that loop's end value; when the last loop ends it sets the end value
//   exactly (for Yoyo with an even loop count: the start value; Incremental: start + loops x change).
// - When its target is destroyed it dies without calling anything.
//
// The reference returned by the shortcuts is for chaining settings in the same statement: a finished
// tween's storage is reused for the next one. Keep a TweenHandle to reach a tween later.
class Tween {
 public:
  using Getter = std::function<Vector4()>;
  using Setter = std::function<void(const Vector4&)>;
  // For shakes: the value at a random offset from the start value.
  using Offsetter = Vector4 (*)(const Vector4& start, const Vector3& offset);

  Tween() = default;  // made by TweenManager only
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  // Settings; on a dead tween they do nothing.
  Tween& SetEase(Ease ease);
  // Back overshoot, Elastic amplitude or Flash count; see Easing.
  Tween& SetEase(Ease ease, float overshootOrAmplitude);
  Tween& SetEase(Ease ease, float amplitude, float period);
  // loops < 0: endless; 0 counts as 1.
  Tween& SetLoops(int loops, LoopType loopType = LoopType::Restart);
  // Only before the tween has started.
  Tween& SetDelay(float seconds);
  Tween& SetUpdate(bool ignoreTimeScale);
  // The end value becomes an offset from the start value. Only before the tween has started.
  Tween& SetRelative(bool relative = true);
  Tween& SetId(std::string id);
  // The object whose destruction kills the tween and that DOTween::Kill(target) matches.
  Tween& SetTarget(Object* target);
  // Runs once, when the last loop ends or on Complete(); never for a tween killed without completing.
  Tween& OnComplete(std::function<void()> callback);
  // Runs after every change of the value.
  Tween& OnUpdate(std::function<void()> callback);

  // Stops the tween where it is; with `complete`, as Complete() does first.
  void Kill(bool complete = false);
  // Sets the end value, runs OnUpdate and OnComplete and kills the tween. An endless tween ends its
  // current loop. A tween still in its delay reads its start value now.
  void Complete();
  void Pause();
  void Play();

  // False once killed, completed or its target destroyed.
  bool IsActive() const { return state_ == State::Active && !TargetGone(); }
  bool IsPlaying() const { return IsActive() && !paused_; }
  // Seconds played since the delay ended: in all loops, or in the current one.
  float Elapsed(bool includeLoops = true) const;
  // One loop, or all of them (infinity when endless).
  float Duration(bool includeLoops = true) const;
  int CompletedLoops() const;
  int Loops() const { return loops_; }
  float Delay() const { return delay_; }
  Ease ease() const { return ease_; }
  Object* target() const { return target_.get(); }
  const std::string& id() const { return id_; }

 private:
  friend class TweenManager;
  friend class TweenHandle;

  enum class State : uint8_t { Free, Active, Dead };
  enum class Kind : uint8_t { Value, Angles, Shake, Jump };
  // Where the played time falls: a loop, the time into it, and whether the last loop has ended.
  struct Place {
    int64_t loop;
    double time;
    bool done;
  };

  void Begin(TweenManager* manager, Kind kind, Object* target, Getter getter, Setter setter,
             const Vector4& endValue, float duration);
  void Recycle();
  void Advance(double scaledDelta, double unscaledDelta);
  void Startup();
  Place Locate() const;
  Vector4 ValueAt(const Place& place) const;
  Vector4 JumpAt(const Vector4& from, const Vector4& to, float progress) const;
  // Sets the value of `place`, then OnUpdate; after the last loop, OnComplete and death.
  void Show(const Place& place);
  void Die();
  void Run(std::function<void()>& callback);
  bool TargetGone() const { return hasTarget_ && !target_; }

  TweenManager* manager_ = nullptr;
  uint32_t generation_ = 0;  // bumped at each death, so handles to the old tween read inactive
  State state_ = State::Free;
  Kind kind_ = Kind::Value;
  bool hasTarget_ = false;
  bool relative_ = false;
  bool ignoreTimeScale_ = false;
  bool paused_ = false;
  bool started_ = false;
  Ref<Object> target_;
  std::string id_;
  Getter getter_;
  Setter setter_;
  Offsetter offsetter_ = nullptr;
  ShakePath shake_;
  float jumpPower_ = 0;
  int numJumps_ = 1;
  Vector4 endInput_{0};  // the end value as given (an offset when relative)
  Vector4 start_{0};
  Vector4 end_{0};
  Vector4 change_{0};
  float duration_ = 0;
  float delay_ = 0;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  Ease ease_ = Ease::OutQuad;
  float overshoot_ = 1.70158f;
  float period_ = 0;
  double delayElapsed_ = 0;
  double elapsed_ = 0;
  std::function<void()> onComplete_;
  std::function<void()> onUpdate_;
};

}  // namespace engine
