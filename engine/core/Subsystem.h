#pragma once

namespace engine {

// The order in which subsystems run within each phase of the frame, lowest first; the one table of
// it. Each subsystem type names its place as `static constexpr SubsystemOrder kFrameOrder`, so a new
// one cannot join without taking a place here. Registries with no hooks sit first.
enum class SubsystemOrder : int {
  Registry = 0,      // lists of live cameras, canvases, drawables: no part in the frame
  Input = 10,        // devices and scripted input become this frame's pointer and keys
  EventSystem = 20,  // the UI's hit tests and clicks read the input above
  GameKeys = 25,     // the game's own keys that work paused too (the pause menu's Esc), after the clicks
  ServicePump = 30,  // SDK work posted from other threads reaches the main thread
  AdNetwork = 40,    // ad callbacks after the UI, before the frame's effects
  Tweens = 50,
  Physics = 60,      // fixed steps: the physics step after the behaviours' FixedUpdate; in the render
                     // phase, before the draw, the ground under blob shadows
  Particles = 70,
  Animators = 80,
  Audio = 90,        // last of the late frame: sources placed by everything before
  Render = 100,      // draws what the phases before it left
  Test = 1000,       // subsystems that tests add to watch a frame
};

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
