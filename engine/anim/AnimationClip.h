#pragma once
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/AnimationEvent.h"
#include "engine/anim/ClipCurve.h"

namespace engine {

// A procedural animation: curves that pose named parts of a model over `length` seconds, and the
// events that call methods at clip times. Clips are shared between animators and states.
class AnimationClip {
 public:
  AnimationClip(std::string clipName, float lengthSeconds, bool looping = false);

  std::string name;
  float length;  // seconds; zero or less makes a single-instant clip
  bool loop;

  // Replaces the curve of the same part and property, if any.
  void SetCurve(const std::string& path, AnimatedProperty property, AnimationCurve curve);
  // Events stay in time order; events at the same time keep the order they were added in.
  void AddEvent(AnimationEvent event);
  void AddEvent(float time, const std::string& functionName);

  const std::vector<ClipCurve>& curves() const { return curves_; }
  const std::vector<AnimationEvent>& events() const { return events_; }

  // Clip time shown at `playbackTime` seconds of play (which counts loops): wraps when looping,
  // holds the last frame otherwise.
  float ClipTime(double playbackTime) const;

  // Calls visit(event, playbackTimeOfEvent) for each event whose time playback crosses moving from
  // `from` to `to` (playback seconds, loops counted), in playback order, once per loop crossed.
  // `from` itself counts only when `includeFrom` (a state just entered). Stops when visit returns
  // false. A step spanning more than kMaxLoopsPerStep loops fires only the last of them.
  template <class Visit>
  void ForEachEventCrossed(double from, double to, bool includeFrom, Visit&& visit) const;

  static constexpr long kMaxLoopsPerStep = 256;

 private:
  std::vector<ClipCurve> curves_;
  std::vector<AnimationEvent> events_;
};

template <class Visit>
void AnimationClip::ForEachEventCrossed(double from, double to, bool includeFrom, Visit&& visit) const {
  if (events_.empty() || to < from) return;
  auto crossed = [&](double at) { return (includeFrom ? at >= from : at > from) && at <= to; };
  if (!loop || length <= 0) {
    for (const AnimationEvent& e : events_)
      if (crossed(e.time) && !visit(e, static_cast<double>(e.time))) return;
    return;
  }
  const double span = length;
  long first = static_cast<long>(std::floor(from / span));
  const long last = static_cast<long>(std::floor(to / span));
  first = std::max(first, last - kMaxLoopsPerStep);
  for (long cycle = first; cycle <= last; ++cycle)
    for (const AnimationEvent& e : events_) {
      const double at = cycle * span + std::clamp(static_cast<double>(e.time), 0.0, span);
      if (at > to) break;  // events are sorted, so the rest of this loop lies ahead too
      if (crossed(at) && !visit(e, at)) return;
    }
}

}  // namespace engine
