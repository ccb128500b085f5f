/*
 * Stores keyframes sorted by time and interpolates between the two that surround a requested time.
 * The constructor and the static makers all insert through AddKey, so key times stay ordered and
 * distinct. Evaluate needs that order for its binary search and that distinctness for its
 * divisions.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys, CurveInterpolation interp)
    : interpolation(interp) {
  // Keys may come in any order; of two with the same time, the later one in the list wins.
  for (const Keyframe& k : keys) AddKey(k.time, k.value);
}

AnimationCurve AnimationCurve::Constant(const Vector3& value) { return AnimationCurve({{0, value}}); }

AnimationCurve AnimationCurve::Linear(float t0, const Vector3& v0, float t1, const Vector3& v1) {
  return AnimationCurve({{t0, v0}, {t1, v1}}, CurveInterpolation::Linear);
}

AnimationCurve AnimationCurve::Smooth(float t0, const Vector3& v0, float t1, const Vector3& v1) {
  return AnimationCurve({{t0, v0}, {t1, v1}}, CurveInterpolation::Smooth);
}

void AnimationCurve::AddKey(float time, const Vector3& value) {
  auto at = std::lower_bound(keys_.begin(), keys_.end(), time,
                             [](const Keyframe& k, float t) { return k.time < t; });
  if (at != keys_.end() && at->time == time)
    at->value = value;
  else
    keys_.insert(at, Keyframe{time, value});
}

Vector3 AnimationCurve::Tangent(size_t i) const {
  if (i == 0 || i + 1 >= keys_.size()) return Vector3(0);
  const Keyframe& prev = keys_[i - 1];
  const Keyframe& next = keys_[i + 1];
  // For values 0 and 4 at times 0 and 2, the key between them gets slope 2, whatever its own
  // value.
  return (next.value - prev.value) / (next.time - prev.time);
}

Vector3 AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return Vector3(0);
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // First key after `time`; the segment is [i - 1, i].
  size_t i = static_cast<size_t>(std::upper_bound(keys_.begin(), keys_.end(), time,
                                                  [](float t, const Keyframe& k) { return t < k.time; }) -
                                 keys_.begin());
  const Keyframe& a = keys_[i - 1];
  const Keyframe& b = keys_[i];
  const float span = b.time - a.time;
  const float s = (time - a.time) / span;
  switch (interpolation) {
    // Holds the earlier key's value until the next key's time is reached.
    case CurveInterpolation::Constant:
      return a.value;
    case CurveInterpolation::Linear:
      return a.value + (b.value - a.value) * s;
    case CurveInterpolation::Smooth: {
      // Cubic Hermite with tangents in value per second.
      const float s2 = s * s, s3 = s2 * s;
      const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
      // Multiplying by span turns slopes per second into slopes per segment. Halfway, both values
      // weigh 0.5 and the tangents 0.125 and -0.125 times span.
      return a.value * h00 + Tangent(i - 1) * (h10 * span) + b.value * h01 + Tangent(i) * (h11 * span);
    }
  }
  return a.value;
}

}  // namespace engine
