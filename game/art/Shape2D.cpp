/*
 * Builds flat shapes as closures over a distance formula, each paired with a box that bounds it.
 * The primitives write their formula directly, while the combining methods copy their operands'
 * distance functions into a new closure. A result therefore stays usable after its operands are
 * gone, and one query runs down the whole nest. Bounds are worked out once, at construction, and
 * may be looser than the shape.
 */
#include "game/art/Shape2D.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/math/Mathf.h"

using namespace engine;

namespace {

// Turns from +X towards +Y: (1, 0) by 90 degrees gives (0, 1). The negated angle undoes it.
Vector2 Turn(const Vector2& p, float radians) {
  float c = std::cos(radians), s = std::sin(radians);
  return {p.x * c - p.y * s, p.x * s + p.y * c};
}

float SegmentDistance(const Vector2& p, const Vector2& a, const Vector2& b) {
  Vector2 ab = b - a;
  float len2 = glm::dot(ab, ab);
  // A segment of zero length keeps t at 0, which avoids dividing by zero and turns such a capsule
  // into a circle.
  float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (a + ab * t));
}

}  // namespace

Shape2D Shape2D::Circle(const Vector2& centre, float radius) {
  return {[=](const Vector2& p) { return glm::length(p - centre) - radius; }, centre - Vector2(radius),
          centre + Vector2(radius)};
}

Shape2D Shape2D::Ellipse(const Vector2& centre, const Vector2& radii) {
  const float shorter = std::min(radii.x, radii.y);
  // Distance in the circle the ellipse is stretched from, scaled by the shorter radius: a lower bound.
  return {[=](const Vector2& p) { return (glm::length((p - centre) / radii) - 1.0f) * shorter; },
          centre - radii, centre + radii};
}

Shape2D Shape2D::Box(const Vector2& centre, const Vector2& half, float cornerRadius, float angleDegrees) {
  // Capped at the shorter half side, or the inner box that d measures from would get a negative
  // size.
  const float r = std::clamp(cornerRadius, 0.0f, std::min(half.x, half.y));
  const float angle = angleDegrees * Mathf::Deg2Rad;
  auto d = [=](const Vector2& p) {
    // The point is turned into the box's own axes and folded into one quarter, then measured from
    // the box shrunk by r. With half (3, 2) and r = 1, a point 5 to the right gives q = (3, -1)
    // and a distance of 3 + 0 - 1 = 2.
    Vector2 q = glm::abs(Turn(p - centre, -angle)) - (half - Vector2(r));
    return glm::length(glm::max(q, Vector2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
  };
  // Opposite corners mirror each other, so two of the four give the full extent.
  Vector2 extent = glm::abs(Turn({half.x, half.y}, angle));
  extent = glm::max(extent, glm::abs(Turn({half.x, -half.y}, angle)));
  return {d, centre - extent, centre + extent};
}

Shape2D Shape2D::Capsule(const Vector2& a, const Vector2& b, float radius) {
  return {[=](const Vector2& p) { return SegmentDistance(p, a, b) - radius; },
          glm::min(a, b) - Vector2(radius), glm::max(a, b) + Vector2(radius)};
}

Shape2D Shape2D::Polygon(std::vector<Vector2> points) {
  Vector2 lo = points.empty() ? Vector2(0) : points[0], hi = lo;
  for (const Vector2& v : points) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  auto d = [pts = std::move(points)](const Vector2& p) {
    if (pts.size() < 3) return 1e9f;
    float best = glm::dot(p - pts[0], p - pts[0]);
    float sign = 1;
    // j trails i and starts at the last corner, so the closing edge is covered too.
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i, ++i) {
      Vector2 e = pts[j] - pts[i], w = p - pts[i];
      Vector2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
      best = std::min(best, glm::dot(b, b));
      // Crossing count along a horizontal ray decides inside or out.
      bool up = p.y >= pts[i].y, down = p.y<pts[j].y, left = e.x * w.y> e.y * w.x;
      // An edge flips the sign whether it runs up or down, so the winding does not matter. Each
      // edge includes its lower end but not its upper one, so a corner shared by two edges is not
      // counted twice.
      if ((up && down && left) || (!up && !down && !left)) sign = -sign;
    }
    return sign * std::sqrt(best);
  };
  return {d, lo, hi};
}

Shape2D Shape2D::Ring(const Vector2& centre, float radius, float thickness) {
  const float t = thickness * 0.5f;
  return {[=](const Vector2& p) { return std::fabs(glm::length(p - centre) - radius) - t; },
          centre - Vector2(radius + t), centre + Vector2(radius + t)};
}

Shape2D Shape2D::Arc(const Vector2& centre, float radius, float thickness, float fromDegrees,
                     float toDegrees) {
  const float t = thickness * 0.5f;
  const float from = fromDegrees * Mathf::Deg2Rad;
  float span = (toDegrees - fromDegrees) * Mathf::Deg2Rad;
  // Wrapped to a positive sweep: 300 to 30 degrees is -270, which becomes 90 and crosses +X.
  span = std::fmod(span, 2 * Mathf::PI);
  if (span < 0) span += 2 * Mathf::PI;
  const Vector2 endA = centre + Turn({radius, 0}, from);
  const Vector2 endB = centre + Turn({radius, 0}, from + span);
  auto d = [=](const Vector2& p) {
    Vector2 q = p - centre;
    float a = std::atan2(q.y, q.x) - from;
    a = std::fmod(a, 2 * Mathf::PI);
    if (a < 0) a += 2 * Mathf::PI;
    if (a <= span) return std::fabs(glm::length(q) - radius) - t;
    // Beyond the sweep the nearest part is one of the round ends.
    return std::min(glm::length(p - endA), glm::length(p - endB)) - t;
  };
  return {d, centre - Vector2(radius + t), centre + Vector2(radius + t)};
}

Shape2D Shape2D::Grown(float amount) const {
  auto inner = distance;
  // Shrinking leaves the bounds as they are, since they still enclose the smaller shape.
  Vector2 grow(std::max(amount, 0.0f));
  return {[inner, amount](const Vector2& p) { return inner(p) - amount; }, min - grow, max + grow};
}

Shape2D Shape2D::Union(const Shape2D& other) const {
  auto a = distance, b = other.distance;
  return {[a, b](const Vector2& p) { return std::min(a(p), b(p)); }, glm::min(min, other.min),
          glm::max(max, other.max)};
}

Shape2D Shape2D::Intersect(const Shape2D& other) const {
  auto a = distance, b = other.distance;
  return {[a, b](const Vector2& p) { return std::max(a(p), b(p)); }, glm::max(min, other.min),
          glm::min(max, other.max)};
}

Shape2D Shape2D::Minus(const Shape2D& other) const {
  auto a = distance, b = other.distance;
  return {[a, b](const Vector2& p) { return std::max(a(p), -b(p)); }, min, max};
}

Shape2D Shape2D::Placed(const Vector2& offset, float angleDegrees, float scale, bool flipY) const {
  auto inner = distance;
  const float angle = angleDegrees * Mathf::Deg2Rad;
  auto forward = [=](Vector2 p) {
    if (flipY) p.y = -p.y;
    return Turn(p * scale, angle) + offset;
  };
  auto d = [=](const Vector2& p) {
    // Undoes forward's steps in reverse order. The inner distance is in the drawing's units, hence
    // the final scaling: a circle of radius 10 at scale 0.5, asked at 8 from its centre, looks at
    // 16, gets 6 and returns 3.
    Vector2 q = Turn(p - offset, -angle) / scale;
    if (flipY) q.y = -q.y;
    return inner(q) * scale;
  };
  Vector2 lo(1e9f), hi(-1e9f);
  // Any of the four corners can become the outermost once turned, so all are tried.
  for (const Vector2& corner : {min, max, Vector2(min.x, max.y), Vector2(max.x, min.y)}) {
    Vector2 c = forward(corner);
    lo = glm::min(lo, c);
    hi = glm::max(hi, c);
  }
  return {d, lo, hi};
}
