#pragma once
#include <cstdint>
#include <memory>

namespace engine {

class Tween;

// A tween kept beyond the statement that made it: reads as inactive once the tween has died (and its
// storage gone to another tween), or once its world is gone; never dangles.
//   TweenHandle pulse = button->DOScale(1.1f, 0.5f).SetLoops(-1, LoopType::Yoyo);
//   pulse.Kill();
class TweenHandle {
 public:
  TweenHandle() = default;
  TweenHandle(Tween& tween);  // implicit, so a chain can be stored directly

  // The tween while it lives, else null.
  Tween* get() const;
  explicit operator bool() const { return get() != nullptr; }

  bool IsActive() const { return get() != nullptr; }
  bool IsPlaying() const;
  float Elapsed(bool includeLoops = true) const;
  void Kill(bool complete = false);
  void Complete();
  void Pause();
  void Play();
  // Forgets the tween without touching it.
  void Reset() { *this = TweenHandle(); }

 private:
  Tween* tween_ = nullptr;
  uint32_t generation_ = 0;
  std::weak_ptr<const int> poolLife_;
};

}  // namespace engine
