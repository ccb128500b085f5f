#pragma once
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorControllerParameter.h"
#include "engine/anim/AnimatorState.h"

namespace engine {

// The state machine an animator runs: states, their transitions, transitions from Any State, and
// the parameters. Built once (by content code) and shared between animators; an animator binds it
// when it wakes, so build it fully before, or call Animator::Rebind after changing it.
//
// Any State transitions are tried first, in the order added, then those of the current state; the
// first that holds fires. A running crossfade is not interrupted: conditions are looked at again,
// triggers still set, once it ends.
class AnimatorController {
 public:
  explicit AnimatorController(std::string controllerName = "") : name(std::move(controllerName)) {}

  std::string name;

  // The first state added is the default state. Returns the state's index.
  int AddState(const std::string& stateName, std::shared_ptr<AnimationClip> clip, float speed = 1);
  AnimatorState& state(int index) { return states_.at(static_cast<size_t>(index)); }
  const AnimatorState& state(int index) const { return states_.at(static_cast<size_t>(index)); }
  int stateCount() const { return static_cast<int>(states_.size()); }
  // -1 when there is no state of that name.
  int FindState(const std::string& stateName) const;
  int defaultState() const { return defaultState_; }
  void SetDefaultState(int index) { defaultState_ = index; }

  AnimatorStateTransition& AddTransition(int fromState, int toState);
  AnimatorStateTransition& AddAnyStateTransition(int toState);
  const std::deque<AnimatorStateTransition>& anyStateTransitions() const { return anyState_; }

  void AddParameter(const AnimatorControllerParameter& parameter);
  void AddTrigger(const std::string& parameterName);
  void AddFloat(const std::string& parameterName, float defaultValue = 0);
  void AddBool(const std::string& parameterName, bool defaultValue = false);
  void AddInt(const std::string& parameterName, int defaultValue = 0);
  const std::vector<AnimatorControllerParameter>& parameters() const { return parameters_; }

 private:
  std::deque<AnimatorState> states_;
  std::deque<AnimatorStateTransition> anyState_;
  std::vector<AnimatorControllerParameter> parameters_;
  int defaultState_ = 0;
};

}  // namespace engine
