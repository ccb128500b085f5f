/*
 * Builds, converts and compares rotations held as quaternions, and moves vectors step by step.
 * Degrees come in and go out; radians exist only around the GLM and trigonometric calls. Euler and
 * ToEuler must agree on one axis order, or angles would not survive a round trip. Inputs without a
 * usable direction give the identity instead of a division by zero.
 */
#include "engine/math/Rotation.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

// The axis may have any length, since it is divided by its own; one too short to give a direction
// yields the identity.
Quaternion Rotation::AngleAxis(float degrees, const Vector3& axis) {
  float len = glm::length(axis);
  if (len < 1e-12f) return Identity();
  return glm::angleAxis(degrees * Mathf::Deg2Rad, axis / len);
}

Quaternion Rotation::Euler(const Vector3& d) {
  // A turn of zero is the identity exactly, so skipping it changes no bit of the result; most
  // turns in the game are about one axis (spinning pickups, rotors, the hero's heading).
  Quaternion q(1, 0, 0, 0);
  // The product is built as Y * X * Z, and the rightmost factor acts first on a vector.
  if (d.y != 0.0f) q = AngleAxis(d.y, Vector3(0, 1, 0));
  if (d.x != 0.0f) q = q * AngleAxis(d.x, Vector3(1, 0, 0));
  if (d.z != 0.0f) q = q * AngleAxis(d.z, Vector3(0, 0, 1));
  return q;
}

static float Wrap360(float degrees) {
  // fmod keeps the sign, so -30 stays -30 and becomes 330 below.
  float a = std::fmod(degrees, 360.0f);
  if (a < 0.0f) a += 360.0f;
  // A tiny negative angle plus 360 can round to 360 itself; snapping to 0 keeps the result below
  // 360.
  if (a >= 359.9999f) a = 0.0f;
  return a;
}

Vector3 Rotation::ToEuler(const Quaternion& q) {
  // R = Ry * Rx * Rz; glm matrices are column-major, m[col][row].
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // In this axis order the element equals -sin(x).
  float m12 = m[2][1];
  // Rounding can push the sine slightly past 1, where asin would return NaN.
  float sx = std::clamp(-m12, -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  // Past about 89.7 degrees of pitch cos(x) nears zero, and both arguments of each atan2 below
  // vanish with it.
  if (std::fabs(sx) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down: roll folds into yaw.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return Vector3(Wrap360(x * Mathf::Rad2Deg), Wrap360(y * Mathf::Rad2Deg), Wrap360(z * Mathf::Rad2Deg));
}

Quaternion Rotation::LookRotation(const Vector3& forward, const Vector3& up) {
  if (glm::length(forward) < 1e-9f) return Identity();
  Vector3 f = glm::normalize(forward);
  Vector3 r = glm::cross(up, f);
  // The cross product vanishes when up is parallel to forward, so world X stands in, then Z if
  // forward lies along X too.
  if (glm::length(r) < 1e-6f) r = glm::cross(Vector3(1, 0, 0), f);
  if (glm::length(r) < 1e-6f) r = glm::cross(Vector3(0, 0, 1), f);
  r = glm::normalize(r);
  Vector3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // columns: right, up, forward
  return glm::normalize(glm::quat_cast(m));
}

Quaternion Rotation::Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return glm::slerp(a, b, Mathf::Clamp01(t));
}

float Rotation::Angle(const Quaternion& a, const Quaternion& b) {
  // q and -q are the same rotation, hence fabs. The dot product is the cosine of half the angle,
  // hence the doubling below.
  float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  // Differences under about 0.16 degrees count as zero, which RotateTowards relies on to finish
  // exactly on its target.
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Rotation::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  // With 90 degrees to go and a step of 30, t is 1/3; the min prevents overshooting.
  return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Quaternion Rotation::FromToRotation(const Vector3& from, const Vector3& to) {
  float lf = glm::length(from), lt = glm::length(to);
  if (lf < 1e-9f || lt < 1e-9f) return Identity();
  Vector3 a = from / lf, b = to / lt;
  float d = glm::dot(a, b);
  if (d > 1.0f - 1e-6f) return Identity();
  if (d < -1.0f + 1e-6f) {
    // Opposite: any axis at right angles will do.
    Vector3 axis = glm::cross(Vector3(1, 0, 0), a);
    // The first cross product vanishes when a itself lies along X.
    if (glm::length(axis) < 1e-6f) axis = glm::cross(Vector3(0, 1, 0), a);
    return glm::angleAxis(Mathf::PI, glm::normalize(axis));
  }
  Vector3 axis = glm::cross(a, b);
  // Adding 1 to the cosine halves the angle once normalised: at 90 degrees, (1, axis) becomes
  // (0.707, 0.707 * axis), a 90 degree turn.
  return glm::normalize(Quaternion(1.0f + d, axis.x, axis.y, axis.z));
}

Vector3 Vectors::Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Mathf::Clamp01(t); }

Vector3 Vectors::MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
  Vector3 d = target - current;
  float len = glm::length(d);
  // The zero test matters when maxDistance is negative: it avoids dividing by len.
  if (len <= maxDistance || len == 0.0f) return target;
  return current + d / len * maxDistance;
}

Vector3 Vectors::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                            float deltaTime) {
  return Vector3(Mathf::SmoothDamp(current.x, target.x, velocity.x, smoothTime, deltaTime),
                 Mathf::SmoothDamp(current.y, target.y, velocity.y, smoothTime, deltaTime),
                 Mathf::SmoothDamp(current.z, target.z, velocity.z, smoothTime, deltaTime));
}

}  // namespace engine
