#pragma once
#include <string>
#include <utility>

#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenValue.h"

namespace engine {

class Object;

// The tweening library's front, as scripts call it. Shortcuts live on the tweened types
// (Transform::DOMove, Material::DOColor); anything else goes through To.
class DOTween {
 public:
  // The ease of tweens that set none (Ease::Unset), read when each tween is made.
  static inline Ease defaultEaseType = Ease::OutQuad;

  // Tweens what `getter` reads (float, int, Vector2, Vector3 or Color) to `endValue` through `setter`.
  // With no target nothing but its handle, its id or KillAll stops it:
  //   DOTween::To([this] { return score; }, [this](int v) { score = v; }, total, 2.5f);
  template <class Getter, class Setter>
  static Tween& To(Getter getter, Setter setter, TweenValueOf<Getter> endValue, float duration) {
    return To(nullptr, std::move(getter), std::move(setter), endValue, duration);
  }

  // The same bound to `target`: its destruction kills the tween silently (so getter and setter may
  // use it freely) and Kill(target) matches it. How other modules add their shortcuts:
  //   Tween& Image::DOFillAmount(float end, float duration) {
  //     return DOTween::To(this, [this] { return fillAmount; }, [this](float v) { fillAmount = v; }, end,
  //     duration);
  //   }
  template <class Getter, class Setter>
  static Tween& To(Object* target, Getter getter, Setter setter, TweenValueOf<Getter> endValue,
                   float duration) {
    using V = TweenValueOf<Getter>;
    return TweenManager::Current().To(
        target, [get = std::move(getter)]() mutable { return TweenValue<V>::Pack(get()); },
        [set = std::move(setter)](const Vector4& v) mutable { set(TweenValue<V>::Unpack(v)); },
        TweenValue<V>::Pack(endValue), duration);
  }

  // Kills the tweens whose target is `target`; with `complete` each first jumps to its end and runs
  // its callbacks (an endless one ends its current loop). Returns how many it killed.
  static int Kill(const Object* target, bool complete = false);
  static int Kill(const std::string& id, bool complete = false);
  static int KillAll(bool complete = false);
  // Kills everything without callbacks and frees the tween pool.
  static void Clear();
  // Makes room for this many tweens alive at once, so reaching that many allocates nothing.
  static void SetTweensCapacity(int tweeners);
  static bool IsTweening(const Object* target);
  static int TotalActiveTweens();
};

}  // namespace engine
