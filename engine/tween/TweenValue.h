#pragma once
#include <type_traits>

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Types.h"

namespace engine {

// How a value type travels through a tween, which works on four floats. Types without a
// specialisation cannot be tweened.
template <class T>
struct TweenValue;

template <>
struct TweenValue<float> {
  static Vector4 Pack(float v) { return Vector4(v, 0, 0, 0); }
  static float Unpack(const Vector4& v) { return v.x; }
};

// Whole numbers are tweened as floats and rounded half to even, as the game's library does; exact up
// to 2^24.
template <>
struct TweenValue<int> {
  static Vector4 Pack(int v) { return Vector4(static_cast<float>(v), 0, 0, 0); }
  static int Unpack(const Vector4& v) { return Mathf::RoundToInt(v.x); }
};

template <>
struct TweenValue<Vector2> {
  static Vector4 Pack(const Vector2& v) { return Vector4(v, 0, 0); }
  static Vector2 Unpack(const Vector4& v) { return Vector2(v); }
};

template <>
struct TweenValue<Vector3> {
  static Vector4 Pack(const Vector3& v) { return Vector4(v, 0); }
  static Vector3 Unpack(const Vector4& v) { return Vector3(v); }
};

template <>
struct TweenValue<Color> {
  static Vector4 Pack(const Color& c) { return Vector4(c.r, c.g, c.b, c.a); }
  static Color Unpack(const Vector4& v) { return Color(v.x, v.y, v.z, v.w); }
};

// The value type a getter returns.
template <class Getter>
using TweenValueOf = std::remove_cvref_t<std::invoke_result_t<Getter&>>;

}  // namespace engine
