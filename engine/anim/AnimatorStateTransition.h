#pragma once
#include <string>
#include <vector>

#include "engine/anim/AnimatorCondition.h"

namespace engine {

// A way out of a state (or out of any state). It fires when all its conditions hold and, with an
// exit time, when the state's normalized time crosses `exitTime` in that update (below 1: in every
// loop). A transition with neither conditions nor exit time never fires. Triggers among its
// conditions are consumed when it fires.
struct AnimatorStateTransition {
  int destinationState = -1;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;                // normalized time of the source state
  float duration = 0;                // seconds of crossfade; 0 switches at once
  float offset = 0;                  // normalized time the destination starts at
  bool canTransitionToSelf = false;  // for Any State transitions into the state already playing

  AnimatorStateTransition& AddCondition(AnimatorConditionMode mode, const std::string& parameter,
                                        float threshold = 0) {
    conditions.push_back({mode, parameter, threshold});
    return *this;
  }
  AnimatorStateTransition& OnTrigger(const std::string& trigger) {
    return AddCondition(AnimatorConditionMode::If, trigger);
  }
  AnimatorStateTransition& ExitTime(float normalized) {
    hasExitTime = true;
    exitTime = normalized;
    return *this;
  }
  AnimatorStateTransition& Duration(float seconds) {
    duration = seconds;
    return *this;
  }
};

}  // namespace engine
