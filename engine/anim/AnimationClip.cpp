/*
 * Edits a clip's curves and events and maps playback time to clip time; both AddEvent forms end in
 * one sorted insert, an order that ForEachEventCrossed relies on to stop early.
 */
#include "engine/anim/AnimationClip.h"

namespace engine {

AnimationClip::AnimationClip(std::string clipName, float lengthSeconds, bool looping)
    : name(std::move(clipName)), length(lengthSeconds), loop(looping) {}

void AnimationClip::SetCurve(const std::string& path, AnimatedProperty property, AnimationCurve curve) {
  for (ClipCurve& c : curves_)
    if (c.path == path && c.property == property) {
      c.curve = std::move(curve);
      return;
    }
  curves_.push_back(ClipCurve{path, property, std::move(curve)});
}

void AnimationClip::AddEvent(AnimationEvent event) {
  // upper_bound lands after events of equal time, which keeps them in the order they were added.
  auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                             [](float t, const AnimationEvent& e) { return t < e.time; });
  events_.insert(at, std::move(event));
}

void AnimationClip::AddEvent(float time, const std::string& functionName) {
  AnimationEvent e;
  e.time = time;
  e.functionName = functionName;
  AddEvent(std::move(e));
}

float AnimationClip::ClipTime(double playbackTime) const {
  if (length <= 0) return 0;
  if (playbackTime <= 0) return 0;
  if (!loop) return static_cast<float>(std::min(playbackTime, static_cast<double>(length)));
  // With a length of 2, playback time 5 gives 1, and exactly 4 gives 0.
  return static_cast<float>(std::fmod(playbackTime, static_cast<double>(length)));
}

}  // namespace engine
