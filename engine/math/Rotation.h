#pragma once
// Euler angles as the phone engine reads them: degrees, applied Z first, then X, then Y.
#include "engine/math/Types.h"

namespace engine {

struct Rotation {
  static Quaternion Euler(const Vector3& degrees);
  static Quaternion Euler(float x, float y, float z) { return Euler(Vector3(x, y, z)); }
  // Angles in [0, 360), the form the engine reports.
  static Vector3 ToEuler(const Quaternion& q);
  static Quaternion AngleAxis(float degrees, const Vector3& axis);
  // Rotation whose forward (+Z) looks along `forward` with `up` as near as possible to up.
  static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3(0, 1, 0));
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
  static float Angle(const Quaternion& a, const Quaternion& b);
  // The shortest rotation that turns direction `from` onto direction `to`.
  static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
  static Quaternion Identity() { return Quaternion(1, 0, 0, 0); }
};

struct Vectors {
  static constexpr Vector3 zero{0, 0, 0};
  static constexpr Vector3 one{1, 1, 1};
  static constexpr Vector3 up{0, 1, 0};
  static constexpr Vector3 down{0, -1, 0};
  static constexpr Vector3 forward{0, 0, 1};
  static constexpr Vector3 back{0, 0, -1};
  static constexpr Vector3 right{1, 0, 0};
  static constexpr Vector3 left{-1, 0, 0};

  static Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
  static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance);
  static float Distance(const Vector3& a, const Vector3& b) { return glm::length(a - b); }
  static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                            float deltaTime);
};

}  // namespace engine
