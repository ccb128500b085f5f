/*
 * Works out which part of an image is drawn and where. Linear fills become a cut-down quad; radial
 * fills are first described as a sweep around a centre, then turned into a fan through the unit
 * square's corners that the sweep passes. Shapes are in fractions of the rectangle, so they do not
 * depend on its size.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

struct Sweep {
  Vector2 centre;
  float startDegrees;
  float totalDegrees;
  float sign;  // -1 clockwise, +1 counter-clockwise
};

// Radial fills as the angle they sweep around a centre; angles counter-clockwise from +x.
Sweep RadialSweep(Image::FillMethod method, int origin, bool clockwise) {
  // Wraps any origin into 0..3 for the tables below, negatives included: -1 becomes 3.
  origin = ((origin % 4) + 4) % 4;
  float sign = clockwise ? -1.0f : 1.0f;
  switch (method) {
    case Image::FillMethod::Radial90: {
      static const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
      static const float bisector[4] = {45, -45, -135, 135};  // into the rectangle from the corner
      // Starts half the sweep back from the bisector, so a full fill spans the corner exactly:
      // bottom-left clockwise starts at 45 + 45 = 90 degrees and ends at 0.
      return {corners[origin], bisector[origin] - 45 * sign, 90, sign};
    }
    case Image::FillMethod::Radial180: {
      static const Vector2 edges[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
      static const float inward[4] = {90, 0, -90, 180};
      return {edges[origin], inward[origin] - 90 * sign, 180, sign};
    }
    default: {
      static const float start[4] = {-90, 0, 90, 180};
      return {{0.5f, 0.5f}, start[origin], 360, sign};
    }
  }
}

// Where a ray from `c` (inside the unit square or on its edge) at `degrees` leaves the square.
Vector2 BoundaryPoint(Vector2 c, float degrees) {
  float rad = degrees * Mathf::Deg2Rad;
  Vector2 d(std::cos(rad), std::sin(rad));
  for (int i = 0; i < 2; ++i)
    if (std::fabs(d[i]) < 1e-6f) d[i] = 0;  // exact axes, so a ray along an edge stays on it
  // The nearest side crossed along either axis ends the ray; an axis with no movement is skipped,
  // which avoids dividing by zero.
  float t = 1e30f;
  for (int i = 0; i < 2; ++i)
    if (d[i] != 0) t = std::min(t, ((d[i] > 0 ? 1.0f : 0.0f) - c[i]) / d[i]);
  Vector2 p = c + d * t;
  return Vector2(Mathf::Clamp01(p.x), Mathf::Clamp01(p.y));
}

std::vector<Vector2> RadialShape(const Sweep& s, float amount) {
  float filled = amount * s.totalDegrees;
  std::vector<std::pair<float, Vector2>> corners;  // by how far into the sweep they lie
  static const Vector2 square[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (const Vector2& k : square) {
    Vector2 d = k - s.centre;
    // The corner a Radial90 fill turns about is the centre itself and has no direction from it.
    if (glm::length(d) < 1e-6f) continue;
    float along = s.sign * (std::atan2(d.y, d.x) * Mathf::Rad2Deg - s.startDegrees);
    // Wraps the angle into one turn. For Radial360 from the bottom, clockwise, the bottom-left
    // corner lies at 45 and the bottom-right at 315, so a quarter fill (90) passes only the first.
    along = along - 360.0f * std::floor(along / 360.0f);
    // The margins leave out corners that coincide with the sweep's start or end, which are added
    // as boundary points anyway.
    if (along > 1e-4f && along < filled - 1e-4f) corners.emplace_back(along, k);
  }
  std::sort(corners.begin(), corners.end(), [](auto& a, auto& b) { return a.first < b.first; });
  std::vector<Vector2> fan{s.centre, BoundaryPoint(s.centre, s.startDegrees)};
  for (auto& [along, k] : corners) fan.push_back(k);
  fan.push_back(BoundaryPoint(s.centre, s.startDegrees + s.sign * filled));
  return fan;
}

}  // namespace

std::vector<Vector2> Image::FillShape() const {
  const std::vector<Vector2> whole{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  if (type != Type::Filled) return whole;
  float a = fillAmount_;
  if (a <= 0) return {};
  switch (fillMethod) {
    case FillMethod::Horizontal: {
      float x0 = fillOrigin == 1 ? 1 - a : 0, x1 = fillOrigin == 1 ? 1 : a;
      return {{x0, 0}, {x1, 0}, {x1, 1}, {x0, 1}};
    }
    case FillMethod::Vertical: {
      float y0 = fillOrigin == 1 ? 1 - a : 0, y1 = fillOrigin == 1 ? 1 : a;
      return {{0, y0}, {1, y0}, {1, y1}, {0, y1}};
    }
    default:
      // A full turn would start and end at the same boundary point, so the plain quad is used
      // instead.
      if (a >= 1) return whole;
      return RadialShape(RadialSweep(fillMethod, fillOrigin, fillClockwise), a);
  }
}

Rect Image::DrawRect() const {
  RectTransform* rt = rectTransform();
  if (!rt) return Rect();
  Rect r = rt->rect();
  if (!preserveAspect || !sprite || sprite->rect.width <= 0 || sprite->rect.height <= 0 || r.height <= 0)
    return r;
  float want = sprite->aspect();
  Vector2 size = r.size();
  if (size.x / size.y > want)
    size.x = size.y * want;
  else
    size.y = size.x / want;
  Vector2 slack = r.size() - size;
  // Sharing the slack by the pivot keeps the pivot at the same fraction of the drawn rectangle: a
  // square sprite in 200x100 with a centred pivot leaves 100 of slack, and x moves from -100 to
  // -50.
  return Rect(r.x + slack.x * rt->pivot.x, r.y + slack.y * rt->pivot.y, size.x, size.y);
}

}  // namespace engine
