#pragma once
#include <vector>

#include "engine/math/Types.h"
#include "engine/tween/Ease.h"

namespace engine {

// The random offsets of a shake: max(2, vibrato x duration) legs of equal length, each heading roughly
// opposite to the previous one (turned by up to `randomness` degrees), the last one back to zero.
// With fadeOut the legs shrink linearly towards the end. Drawn from the shared random generator when
// the shake is made, so a seeded run shakes the same way every time.
class ShakePath {
 public:
  void Build(float duration, const Vector3& strength, int vibrato, float randomness, bool fadeOut);
  void Clear() { offsets_.clear(); }

  // Offset at `time` seconds into the shake; each leg is eased on its own.
  Vector3 Evaluate(float time, Ease ease, float overshootOrAmplitude, float period) const;

  const std::vector<Vector3>& offsets() const { return offsets_; }
  float legDuration() const { return legDuration_; }

 private:
  std::vector<Vector3> offsets_;  // where each leg ends
  float legDuration_ = 0;
};

}  // namespace engine
