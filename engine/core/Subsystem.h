#pragma once

namespace engine {

// An engine facility with a place in the frame (physics, tweens, animators, particles, audio, input,
// rendering). The world owns one of each kind and calls these hooks in its frame order.
class Subsystem {
 public:
  virtual ~Subsystem() = default;
  virtual void OnInput() {}
  virtual void OnFixedStep(float /*fixedDeltaTime*/) {}
  virtual void OnTweens() {}
  virtual void OnAnimate() {}
  virtual void OnLateFrame() {}
  virtual void OnRender() {}
  virtual void OnEndOfFrame() {}
  // Runs instead of the game phases while the world is paused (after OnInput, before OnRender);
  // for what must go on meanwhile, such as a full-screen ad counting down.
  virtual void OnPausedFrame(double /*realDeltaSeconds*/) {}
};

}  // namespace engine
