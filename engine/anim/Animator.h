#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorPose.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/core/Component.h"

namespace engine {

enum class AnimatorUpdateMode { Normal, UnscaledTime };
enum class AnimatorCullingMode { AlwaysAnimate, CullCompletely };

// Runs a controller on the parts below its object. The animator subsystem updates every live
// animator once per frame, after the tweens and before LateUpdate, by the scaled frame time times
// `speed`.
//
// Choices worth knowing:
// - A trigger stays set until a transition that tests it fires, which consumes it. Setting it while
//   the machine already sits in the trigger's state re-enters only if a transition out of that state
//   (or from Any State with canTransitionToSelf) takes it.
// - Crossfades blend the two poses over the transition's duration; both clips' events fire meanwhile.
// - An event fires once each time playback crosses its time, also on every loop and when one update
//   jumps over several (in playback order). An event at time 0 fires when its state is entered. It
//   calls the method of its name on every behaviour of this object, enabled or not; with none to
//   take it, it is logged as an error.
// - `speed` 0 (or a frame time of 0) freezes everything: state time, events and transitions; set
//   triggers wait. Negative speeds count as 0.
// - Deactivating the object resets the machine to its default state and the parameters to their
//   defaults when it is next active, unless keepAnimatorStateOnDisable is set.
class Animator : public Component {
 public:
  std::shared_ptr<AnimatorController> runtimeAnimatorController;
  float speed = 1;
  bool applyRootMotion = false;  // root motion is not simulated; the flag is kept for content
  bool keepAnimatorStateOnDisable = false;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
  AnimatorCullingMode cullingMode = AnimatorCullingMode::AlwaysAnimate;

  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name) const;
  bool HasParameter(const std::string& name) const;

  // Jumps to a state at once, cancelling any crossfade. Without a time a state that is already
  // playing carries on; with one it restarts at that normalized time.
  void Play(const std::string& stateName);
  void Play(const std::string& stateName, float normalizedTime);
  bool HasState(const std::string& stateName) const;

  AnimatorStateInfo GetCurrentAnimatorStateInfo() const;
  // The state a crossfade leads to; the current one's info when none runs.
  AnimatorStateInfo GetNextAnimatorStateInfo() const;
  bool IsInTransition() const { return inTransition_; }

  // Takes the controller up again (states, parameters at their defaults, rest poses).
  void Rebind();
  // Advances by `deltaTime` seconds (times `speed`); the subsystem calls this each frame.
  void Update(float deltaTime);

  // Set by the renderer: a CullCompletely animator whose renderers are all off screen stands still.
  void SetVisible(bool visible) { visible_ = visible; }
  bool ShouldAnimate() const { return cullingMode == AnimatorCullingMode::AlwaysAnimate || visible_; }

 protected:
  void EngineAwake() override;
  void EngineBecameLive() override;
  void EngineBecameDormant() override;

 private:
  struct Parameter {
    std::string name;
    AnimatorControllerParameterType type;
    float floatValue = 0;
    int intValue = 0;
    bool boolValue = false;  // also a trigger's
  };
  // A state being played: its index and playback seconds (loops counted).
  struct Playback {
    int state = -1;
    double time = 0;
    bool fresh = true;  // entered and not yet advanced: events at its start time still fire
  };

  bool EnsureBound();
  bool Bound() const;
  void ResetMachine();
  Parameter* FindParameter(const std::string& name);
  const Parameter* FindParameter(const std::string& name) const;
  // The parameter of that name and type, warning once per name when there is none.
  const Parameter* Lookup(const std::string& name, AnimatorControllerParameterType type) const;
  Parameter* ParameterFor(const std::string& name, AnimatorControllerParameterType type);
  void WarnOnce(const std::string& message) const;
  int StateToPlay(const std::string& stateName);

  double StateLength(int state) const;
  double StateSpeed(int state) const;
  AnimatorStateInfo InfoOf(const Playback& p) const;
  void Enter(Playback& p, int state, double normalizedTime);
  // Moves playback on by `step` seconds of animator time and fires the events crossed. False when
  // an event changed what plays, froze the animator or took it out of play.
  bool Advance(Playback& p, double step);
  bool FireEvent(const AnimationEvent& e, const AnimationClip& clip);
  const AnimatorStateTransition* FindTransition() const;
  bool Holds(const AnimatorStateTransition& t) const;
  bool ExitTimeCrossed(float exitTime) const;
  void Begin(const AnimatorStateTransition& t);
  void WritePose();

  std::shared_ptr<AnimatorController> bound_;
  std::vector<Parameter> parameters_;
  AnimatorPose pose_;
  Playback current_;
  Playback next_;
  bool inTransition_ = false;
  float transitionDuration_ = 0;
  double transitionElapsed_ = 0;
  // The current state's normalized time before and after this update, for exit times.
  double stepFrom_ = 0;
  double stepTo_ = 0;
  bool stepFromIncluded_ = false;
  uint64_t generation_ = 0;  // bumps when Play or a rebind replaces what plays
  bool wasDormant_ = false;
  bool visible_ = true;
  mutable std::vector<std::string> warned_;
};

}  // namespace engine
