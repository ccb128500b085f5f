#pragma once
#include "engine/tween/Ease.h"

namespace engine {

// The easing equations (Robert Penner's), as functions of the time into a tween.
//
// `overshootOrAmplitude` is the Back eases' overshoot (1.70158 unless set: about 10 % past the end),
// the Elastic eases' amplitude (1 unless set; below 1 counts as 1, as in Penner's code) and the Flash
// count. `period` is the Elastic period in seconds, 0 meaning 0.3 of the duration (0.45 for
// InOutElastic).
//
// Flash makes int(overshootOrAmplitude) flashes: legs that alternate 0 -> 1 and 1 -> 0, so an odd
// count ends on 1 and an even count back on 0. A count below 2, which includes the default (1.70158
// truncates to 1, as in the game's library) and 0, is a single leg: plain linear progress. `period`
// does not weight the flashes here; the game never sets it.
class Easing {
 public:
  static constexpr float kBackOvershoot = 1.70158f;

  // The overshoot or amplitude an ease has when the tween sets none.
  static float DefaultParameter(Ease ease);

  // Eased progress at `time` seconds of a `duration`-second tween; exactly 0 at the start and 1 at
  // the end for every curve but an even Flash. Unset evaluates as OutQuad.
  static float Evaluate(Ease ease, float time, float duration) {
    return Evaluate(ease, time, duration, DefaultParameter(ease), 0);
  }
  static float Evaluate(Ease ease, float time, float duration, float overshootOrAmplitude, float period);
};

}  // namespace engine
