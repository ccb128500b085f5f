/*
 * Builds the lists an animator later runs from. States are appended and never removed, so the
 * index AddState returns stays the state's identity, which transitions store as their destination.
 * The typed parameter helpers fill in one default each and hand over to AddParameter, where a name
 * is kept unique.
 */
#include "engine/anim/AnimatorController.h"

namespace engine {

int AnimatorController::AddState(const std::string& stateName, std::shared_ptr<AnimationClip> clip,
                                 float speed) {
  AnimatorState s;
  s.name = stateName;
  s.motion = std::move(clip);
  s.speed = speed;
  states_.push_back(std::move(s));
  return static_cast<int>(states_.size()) - 1;
}

// State names are not kept unique: with duplicates, the one added first is found.
int AnimatorController::FindState(const std::string& stateName) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == stateName) return static_cast<int>(i);
  return -1;
}

// The source state must exist already, since state() throws on a bad index. The destination is
// only stored, so it may be added later.
AnimatorStateTransition& AnimatorController::AddTransition(int fromState, int toState) {
  AnimatorStateTransition t;
  t.destinationState = toState;
  return state(fromState).transitions.emplace_back(std::move(t));
}

AnimatorStateTransition& AnimatorController::AddAnyStateTransition(int toState) {
  AnimatorStateTransition t;
  t.destinationState = toState;
  return anyState_.emplace_back(std::move(t));
}

// Declaring a name again replaces its type and default but keeps its place in the list.
void AnimatorController::AddParameter(const AnimatorControllerParameter& parameter) {
  for (AnimatorControllerParameter& p : parameters_)
    if (p.name == parameter.name) {
      p = parameter;
      return;
    }
  parameters_.push_back(parameter);
}

void AnimatorController::AddTrigger(const std::string& n) {
  AddParameter({n, AnimatorControllerParameterType::Trigger});
}

void AnimatorController::AddFloat(const std::string& n, float defaultValue) {
  AnimatorControllerParameter p{n, AnimatorControllerParameterType::Float};
  p.defaultFloat = defaultValue;
  AddParameter(p);
}

void AnimatorController::AddBool(const std::string& n, bool defaultValue) {
  AnimatorControllerParameter p{n, AnimatorControllerParameterType::Bool};
  p.defaultBool = defaultValue;
  AddParameter(p);
}

void AnimatorController::AddInt(const std::string& n, int defaultValue) {
  AnimatorControllerParameter p{n, AnimatorControllerParameterType::Int};
  p.defaultInt = defaultValue;
  AddParameter(p);
}

}  // namespace engine
