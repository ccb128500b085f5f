#pragma once
// A flat shape for procedural pictures, given by its signed distance: negative inside, positive
// outside, in the units of the picture it is drawn into. The distance may understate the true one
// but never overstates it, so a canvas can trust it to skip pixels far from an edge.
#include <functional>
#include <vector>

#include "engine/math/Types.h"

struct Shape2D {
  std::function<float(const engine::Vector2&)> distance;
  engine::Vector2 min{0, 0}, max{0, 0};  // everything inside lies within these bounds

  float DistanceAt(const engine::Vector2& p) const { return distance ? distance(p) : 1e9f; }

  static Shape2D Circle(const engine::Vector2& centre, float radius);
  static Shape2D Ellipse(const engine::Vector2& centre, const engine::Vector2& radii);
  // A rectangle of half size `half`, corners rounded by `cornerRadius`, turned by `angleDegrees`.
  static Shape2D Box(const engine::Vector2& centre, const engine::Vector2& half, float cornerRadius = 0,
                     float angleDegrees = 0);
  // A thick segment with round ends.
  static Shape2D Capsule(const engine::Vector2& a, const engine::Vector2& b, float radius);
  // A simple polygon (convex or not), corners in order either way round.
  static Shape2D Polygon(std::vector<engine::Vector2> points);
  static Shape2D Ring(const engine::Vector2& centre, float radius, float thickness);
  // Part of a ring from one angle to another (degrees, turning from +X towards +Y), round ends.
  static Shape2D Arc(const engine::Vector2& centre, float radius, float thickness, float fromDegrees,
                     float toDegrees);

  Shape2D Grown(float amount) const;  // negative shrinks
  Shape2D Union(const Shape2D& other) const;
  Shape2D Intersect(const Shape2D& other) const;
  Shape2D Minus(const Shape2D& other) const;
  // The shape turned by `angleDegrees` about the origin, scaled, flipped upside down if asked (first),
  // then moved by `offset`: how a drawing made in its own units lands on a canvas.
  Shape2D Placed(const engine::Vector2& offset, float angleDegrees, float scale, bool flipY = false) const;
};
