#pragma once
#include <vector>

#include "engine/anim/Keyframe.h"
#include "engine/math/Types.h"

namespace engine {

// How a curve moves from one key to the next. Smooth eases out of the first key and into the
// last, and passes through the keys between without a kink.
enum class CurveInterpolation { Linear, Smooth, Constant };

// A three-component value over time for one property of one part. Before the first key and after
// the last the curve holds the end values; an empty curve reads zero.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys,
                          CurveInterpolation interpolation = CurveInterpolation::Linear);

  static AnimationCurve Constant(const Vector3& value);
  static AnimationCurve Linear(float timeStart, const Vector3& valueStart, float timeEnd,
                               const Vector3& valueEnd);
  static AnimationCurve Smooth(float timeStart, const Vector3& valueStart, float timeEnd,
                               const Vector3& valueEnd);

  // Keeps the keys in time order; a key at the time of an existing one replaces it.
  void AddKey(float time, const Vector3& value);
  Vector3 Evaluate(float time) const;

  const std::vector<Keyframe>& keys() const { return keys_; }
  CurveInterpolation interpolation = CurveInterpolation::Linear;

 private:
  // Slope at key i for smooth curves: the chord through its neighbours, flat at both ends.
  Vector3 Tangent(size_t i) const;

  std::vector<Keyframe> keys_;
};

}  // namespace engine
