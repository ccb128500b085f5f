#pragma once
// engine/anim: animator controllers with triggers and parameters, procedural clips and animation
// events, run after the tweens.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"

namespace engine {

class Animator;

// Updates every live animator once per frame, after the tweens and before LateUpdate, in the order
// they became live. Animators join and leave as they become live or dormant.
class AnimatorSystem : public Subsystem {
 public:
  static constexpr SubsystemOrder kFrameOrder = SubsystemOrder::Animators;
  void Add(Animator* animator);
  void Remove(Animator* animator);
  void OnAnimate() override;
  size_t size() const { return animators_.size(); }

 private:
  std::vector<Ref<Animator>> animators_;
};

}  // namespace engine
