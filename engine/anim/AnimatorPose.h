#pragma once
#include <string>
#include <vector>

#include "engine/anim/AnimatedProperty.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"

namespace engine {

class AnimatorController;
class Transform;

// The parts a controller's clips pose, bound to the transforms under an animator, and the writing
// of a (possibly blended) pose onto them. Every part any state animates is written on each update;
// a state that leaves a part alone puts it at its rest pose, the value it had when bound. Binding
// allocates; writing does not.
class AnimatorPose {
 public:
  // Looks every curve's part up below `root`; a part that is not there is logged once and its
  // curves are skipped.
  void Bind(Transform* root, const AnimatorController& controller);
  void Clear();

  // Poses state `a` at playback time `timeA`, blended towards state `b` at `timeB` by `weightB`
  // (its share, 0 to 1). `b` = -1 poses `a` alone.
  void Write(const AnimatorController& controller, int a, double timeA, int b, double timeB, float weightB);

  int channelCount() const { return static_cast<int>(channels_.size()); }

 private:
  struct Channel {
    Ref<Transform> target;
    AnimatedProperty property;
    Vector3 rest;             // position or scale
    Quaternion restRotation;  // for rotation channels
  };

  static Transform* FindPart(Transform* root, const std::string& path);
  int ChannelFor(Transform* target, AnimatedProperty property);
  // Curve index of state `s` for channel `c`, or -1.
  int CurveOf(int s, int c) const {
    return curveOf_[static_cast<size_t>(s) * channels_.size() + static_cast<size_t>(c)];
  }

  std::vector<Channel> channels_;
  std::vector<int> curveOf_;  // [state][channel] flattened
};

}  // namespace engine
