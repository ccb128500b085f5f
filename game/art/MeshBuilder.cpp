/*
 * Generates vertices, normals, texture coordinates and triangle indices for simple solids, and
 * merges placed parts into one mesh. Three helpers do the shaping: AddGrid covers boxes, planes
 * and quads, AddLathe sweeps the round shapes from a profile, and AddFlatPolygon makes the
 * flat-shaded faces of wedges, prisms and bipyramids. Each helper appends to the mesh it is given
 * and offsets its indices by the vertices already there, so calls can be chained on one mesh.
 * Bounds are not kept up to date by the helpers; the primitives recalculate them after the last
 * call.
 */
#include "game/art/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"

using namespace engine;

namespace {

constexpr float TwoPi = 2.0f * Mathf::PI;

// The three arrays grow together, so the returned index is valid in all of them. The normal may
// have any length except zero, which cannot be normalised.
uint32_t AddVertex(Mesh& m, const Vector3& p, const Vector3& n, const Vector2& uv) {
  m.vertices.push_back(p);
  m.normals.push_back(glm::normalize(n));
  m.uv.push_back(uv);
  return static_cast<uint32_t>(m.vertices.size() - 1);
}

// (a, b, c) counter-clockwise seen from outside.
void AddTriangle(Mesh& m, uint32_t a, uint32_t b, uint32_t c) {
  m.indices.insert(m.indices.end(), {a, b, c});
}

// A grid over a face with outward normal n. The axes must satisfy cross(u, v) = -n (the plain cross
// product), which makes corner order (-u-v, +u-v, +u+v, -u+v) counter-clockwise seen from outside.
// `place` maps grid coordinates (each in -1..1) to a position and normal.
template <class Place>
void AddGrid(Mesh& m, const std::vector<float>& us, const std::vector<float>& vs, const Vector2& uvTiling,
             Place&& place) {
  const uint32_t first = static_cast<uint32_t>(m.vertices.size());
  const size_t nu = us.size(), nv = vs.size();
  for (size_t t = 0; t < nv; ++t)
    for (size_t s = 0; s < nu; ++s) {
      auto [p, n] = place(us[s], vs[t]);
      // Texture coordinates follow the stop's number, not its position, so unevenly spaced stops
      // still get equal shares of the texture. The division needs at least two stops each way.
      Vector2 uv(static_cast<float>(s) / static_cast<float>(nu - 1),
                 static_cast<float>(t) / static_cast<float>(nv - 1));
      AddVertex(m, p, n, uv * uvTiling);
    }
  // Vertices lie row by row: with nu = 3, at(1, 1) is first + 4.
  auto at = [&](size_t s, size_t t) { return first + static_cast<uint32_t>(t * nu + s); };
  for (size_t t = 0; t + 1 < nv; ++t)
    for (size_t s = 0; s + 1 < nu; ++s) {
      AddTriangle(m, at(s, t), at(s + 1, t), at(s + 1, t + 1));
      AddTriangle(m, at(s, t), at(s + 1, t + 1), at(s, t + 1));
    }
}

// Returns steps + 1 even stops, so Uniform(2) gives -1, 0, 1. Zero steps would divide by zero,
// hence the callers' minimum of 1.
std::vector<float> Uniform(int steps) {
  std::vector<float> v;
  for (int i = 0; i <= steps; ++i)
    v.push_back(-1.0f + 2.0f * static_cast<float>(i) / static_cast<float>(steps));
  return v;
}

// The six faces of an axis box: outward normal, then u and v with cross(u, v) = -normal.
struct BoxFace {
  Vector3 n, u, v;
};
// In the first row (0,0,1) x (0,1,0) = (-1,0,0), the negated normal AddGrid asks for. The four
// side faces use +Y as v, so their texture v grows with height.
constexpr BoxFace kBoxFaces[6] = {
    {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
    {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
    {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
};

// A flat convex polygon with outward normal n, points in order around its edge (either way round).
void AddFlatPolygon(Mesh& m, std::vector<Vector3> points, const Vector3& outward) {
  Vector3 n = glm::normalize(outward);
  // A helper nearly parallel to n would give a cross product too short to normalise, so steep
  // normals switch from the Y axis to the X axis.
  Vector3 helper = std::fabs(n.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0);
  Vector3 u = glm::normalize(glm::cross(helper, n));
  Vector3 v = glm::cross(u, n);  // so that cross(u, v) = -n
  std::vector<Vector2> flat;
  for (const Vector3& p : points) flat.emplace_back(glm::dot(p, u), glm::dot(p, v));
  // Sums twice the signed area in (u, v), where positive means counter-clockwise seen from
  // outside. The unit square (0,0), (1,0), (1,1), (0,1) gives 2; walked the other way it gives -2
  // and is reversed. Points and flat are reversed together because they are paired by index below.
  float area = 0;
  for (size_t i = 0; i < flat.size(); ++i) {
    const Vector2& a = flat[i];
    const Vector2& b = flat[(i + 1) % flat.size()];
    area += a.x * b.y - b.x * a.y;
  }
  if (area < 0) {
    std::reverse(points.begin(), points.end());
    std::reverse(flat.begin(), flat.end());
  }
  Vector2 lo = flat[0], hi = flat[0];
  for (const Vector2& f : flat) {
    lo = glm::min(lo, f);
    hi = glm::max(hi, f);
  }
  // The floor keeps the UV division finite when the polygon has no extent along u or v.
  Vector2 span = glm::max(hi - lo, Vector2(1e-6f));
  const uint32_t first = static_cast<uint32_t>(m.vertices.size());
  for (size_t i = 0; i < points.size(); ++i) AddVertex(m, points[i], n, (flat[i] - lo) / span);
  // A fan from the first point: n points give n - 2 triangles. It covers the outline correctly
  // only if that is convex.
  for (uint32_t i = 1; i + 1 < points.size(); ++i) AddTriangle(m, first, first + i, first + i + 1);
}

// A facet whose outside is the side away from `inside`.
void AddFacet(Mesh& m, const std::vector<Vector3>& points, const Vector3& inside) {
  // The first three points set the plane, so they must not lie on one line. The sign of this
  // normal depends on their order and is corrected below by comparing it with the direction from
  // inside to the facet's centre.
  Vector3 n = glm::cross(points[1] - points[0], points[2] - points[0]);
  Vector3 centre(0);
  for (const Vector3& p : points) centre += p;
  centre /= static_cast<float>(points.size());
  if (glm::dot(n, centre - inside) < 0) n = -n;
  AddFlatPolygon(m, points, n);
}

// One point of a surface of revolution's profile: radius from the Y axis, height, the outward normal
// in the (radius, height) plane and the texture v.
struct ProfilePoint {
  float r, y, nr, ny, v;
};

// Sweeps a profile round the Y axis. The outside must lie to the right of the profile's direction
// with radius to the right and height up (so a profile running bottom to top faces away from the
// axis). Points with zero radius close the surface in a pole; repeated points make a hard edge.
void AddLathe(Mesh& m, const std::vector<ProfilePoint>& profile, int segments) {
  const uint32_t first = static_cast<uint32_t>(m.vertices.size());
  // Each ring has one vertex more than it has segments: the seam needs two at the same place, one
  // with u = 0 and one with u = 1.
  const uint32_t ring = static_cast<uint32_t>(segments + 1);
  for (const ProfilePoint& q : profile)
    for (int i = 0; i <= segments; ++i) {
      float a = TwoPi * static_cast<float>(i) / static_cast<float>(segments);
      if (i == segments) a = 0;  // the seam shares its position exactly
      float s = std::sin(a), c = std::cos(a);
      // Angle 0 lies on +Z and a quarter turn on -X. The minus sign on x sets this direction,
      // which makes the triangles below counter-clockwise from outside in the left-handed world.
      AddVertex(m, Vector3(-q.r * s, q.y, q.r * c), Vector3(-q.nr * s, q.ny, q.nr * c),
                Vector2(static_cast<float>(i) / static_cast<float>(segments), q.v));
    }
  for (size_t k = 0; k + 1 < profile.size(); ++k) {
    const ProfilePoint& lo = profile[k];
    const ProfilePoint& hi = profile[k + 1];
    // Such a pair only changes the normal at a hard edge; joining it would add triangles without
    // area. The exact comparison works because the callers repeat the same values.
    if (lo.r == hi.r && lo.y == hi.y) continue;
    for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
      // a and b lie on the lower ring, d and c directly above them on the next one.
      uint32_t a = first + static_cast<uint32_t>(k) * ring + i, b = a + 1;
      uint32_t d = a + ring, c = d + 1;
      // Next to a pole one of the quad's two triangles has no area; leave it out.
      if (lo.r > 0) AddTriangle(m, a, b, c);
      if (hi.r > 0) AddTriangle(m, a, c, d);
    }
  }
}

int AtLeast(int v, int lo) { return std::max(v, lo); }

}  // namespace

MeshBuilder::MeshBuilder(std::string meshName) : name_(std::move(meshName)) {}

MeshBuilder& MeshBuilder::Add(const engine::Mesh& part) { return Add(part, Matrix4x4(1.0f)); }

MeshBuilder& MeshBuilder::Add(const engine::Mesh& part, const Matrix4x4& transform) {
  Append(mesh_, part, transform);
  return *this;
}

MeshBuilder& MeshBuilder::Add(const engine::Mesh& part, const Vector3& position, const Vector3& eulerDegrees,
                              const Vector3& scale) {
  return Add(part, TRS(position, eulerDegrees, scale));
}

// Returns a copy, so parts can still be added afterwards without changing meshes already handed
// out. Inside the class the plain name Mesh means this method, which is why the type is written
// engine::Mesh.
engine::Mesh MeshBuilder::Mesh() const {
  engine::Mesh m = mesh_;
  m.name = name_;
  m.RecalculateBounds();
  return m;
}

std::shared_ptr<engine::Mesh> MeshBuilder::Build() const { return std::make_shared<engine::Mesh>(Mesh()); }

Matrix4x4 MeshBuilder::TRS(const Vector3& position, const Vector3& eulerDegrees, const Vector3& scale) {
  Matrix4x4 t = glm::translate(Matrix4x4(1.0f), position);
  Matrix4x4 r = glm::mat4_cast(Rotation::Euler(eulerDegrees));
  Matrix4x4 s = glm::scale(Matrix4x4(1.0f), scale);
  // Applied right to left: scale, then rotation, then translation. With scale 2, no rotation and
  // position (5,0,0), the point (1,0,0) lands on (7,0,0), as the offset itself is not scaled.
  return t * r * s;
}

// The two meshes must be different objects, because the vertex loop reads the size of part while
// into grows.
void MeshBuilder::Append(engine::Mesh& into, const engine::Mesh& part, const Matrix4x4& transform) {
  const glm::mat3 linear(transform);
  // The inverse transpose keeps normals perpendicular under uneven scale: with scale (2,1,1) the
  // normal (1,1,0) becomes (0.5,1,0), at right angles to the stretched slope (2,-1,0). A zero
  // scale on an axis has no inverse, so it must not be used here.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
  // Mirroring one axis, as scale (-1,1,1) does, makes the determinant negative. Mirroring two axes
  // is a rotation and needs no change of winding.
  const bool mirrored = glm::determinant(linear) < 0;
  into.doubleSided = into.doubleSided || part.doubleSided;  // a sheet stays a sheet inside a model
  const uint32_t base = static_cast<uint32_t>(into.vertices.size());
  for (size_t i = 0; i < part.vertices.size(); ++i) {
    into.vertices.push_back(Vector3(transform * Vector4(part.vertices[i], 1.0f)));
    // Parts without normals or UVs get up and (0,0) instead, which keeps the arrays of into
    // equally long.
    Vector3 n = i < part.normals.size() ? normalMatrix * part.normals[i] : Vector3(0, 1, 0);
    into.normals.push_back(glm::normalize(n));
    into.uv.push_back(i < part.uv.size() ? part.uv[i] : Vector2(0));
  }
  // An incomplete triple at the end of the indices is ignored.
  for (size_t i = 0; i + 2 < part.indices.size(); i += 3) {
    uint32_t a = base + part.indices[i], b = base + part.indices[i + 1], c = base + part.indices[i + 2];
    if (mirrored) std::swap(b, c);  // a mirror turns the winding inside out; turn it back
    AddTriangle(into, a, b, c);
  }
  into.RecalculateBounds();
}

engine::Mesh MeshBuilder::Box(const Vector3& size) {
  engine::Mesh m;
  m.name = "Box";
  const Vector3 half = size * 0.5f;
  // Each face has four vertices of its own, 24 in all, so the normals change sharply at the edges.
  for (const BoxFace& f : kBoxFaces) {
    AddGrid(m, Uniform(1), Uniform(1), {1, 1}, [&](float a, float b) {
      // The bracket is a point on a cube reaching from -1 to 1, stretched by the half extents. For
      // size (2,4,6), the +X face at a = -1, b = 1 gives (1,1,-1) * (1,2,3) = (1,2,-3).
      Vector3 p = (f.n + f.u * a + f.v * b) * half;
      return std::pair(p, f.n);
    });
  }
  m.RecalculateBounds();
  return m;
}

engine::Mesh MeshBuilder::RoundedBox(const Vector3& size, float radius, int segments) {
  segments = AtLeast(segments, 1);
  const Vector3 half = size * 0.5f;
  // A radius of 5 on a 2 x 2 x 6 box is cut to 1. Sizes must not be negative, since std::clamp
  // needs its lower limit to be no greater than the upper one.
  const float r = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
  if (r <= 0) return Box(size);
  const Vector3 inner = half - Vector3(r);
  // Coordinates along one axis of a face, in -1..1 of the half extent: the rounded band in angle
  // steps (so the curve is even), then the flat middle.
  auto axisStops = [&](float h, float H) {
    // h is the inner half extent and H the full one. With H = 2, r = 0.5, h = 1.5 and two
    // segments, the positive stops are 0.75, 0.854 and 1, and the negative ones mirror them.
    std::vector<float> stops;
    for (int k = segments; k >= 0; --k)
      stops.push_back(
          -(h + r * std::tan(Mathf::PI * 0.25f * static_cast<float>(k) / static_cast<float>(segments))) / H);
    for (int k = 0; k <= segments; ++k)
      stops.push_back(
          (h + r * std::tan(Mathf::PI * 0.25f * static_cast<float>(k) / static_cast<float>(segments))) / H);
    // When the radius takes up the whole half extent, h is 0 and the two middle stops coincide;
    // merging them avoids a strip without width.
    stops.erase(
        std::unique(stops.begin(), stops.end(), [](float a, float b) { return std::fabs(a - b) < 1e-6f; }),
        stops.end());
    return stops;
  };
  // Finds which axis a face direction runs along, whatever its sign, to pick the matching extents.
  auto axisOf = [](const Vector3& d) { return std::fabs(d.x) > 0.5f ? 0 : std::fabs(d.y) > 0.5f ? 1 : 2; };
  engine::Mesh m;
  m.name = "RoundedBox";
  for (const BoxFace& f : kBoxFaces) {
    int ua = axisOf(f.u), va = axisOf(f.v);
    AddGrid(m, axisStops(inner[ua], half[ua]), axisStops(inner[va], half[va]), {1, 1}, [&](float a, float b) {
      Vector3 onBox = (f.n + f.u * a + f.v * b) * half;
      // The nearest point of the inner box. Along the face normal it is r away from onBox, so the
      // difference below is never zero. On a cube of size 4 with r = 0.5 the corner (2,2,2) has
      // its core at (1.5,1.5,1.5) and moves in to about 1.79 on each axis; in the flat middle the
      // result is the face itself.
      Vector3 core = glm::clamp(onBox, -inner, inner);
      Vector3 n = glm::normalize(onBox - core);
      return std::pair(core + n * r, n);
    });
  }
  m.RecalculateBounds();
  return m;
}

engine::Mesh MeshBuilder::Sphere(float radius, int longitudeSegments, int latitudeSegments) {
  longitudeSegments = AtLeast(longitudeSegments, 3);
  latitudeSegments = AtLeast(latitudeSegments, 2);
  std::vector<ProfilePoint> profile;
  for (int k = 0; k <= latitudeSegments; ++k) {
    float v = static_cast<float>(k) / static_cast<float>(latitudeSegments);
    float phi = Mathf::PI * (v - 0.5f);
    float c = std::cos(phi), s = std::sin(phi);
    // A computed cosine at a quarter turn is only close to zero, and AddLathe tests the radius
    // against zero to find poles.
    if (k == 0 || k == latitudeSegments) c = 0, s = k == 0 ? -1.0f : 1.0f;  // exact poles
    profile.push_back({radius * c, radius * s, c, s, v});
  }
  engine::Mesh m;
  m.name = "Sphere";
  AddLathe(m, profile, longitudeSegments);
  m.RecalculateBounds();
  return m;
}

engine::Mesh MeshBuilder::Frustum(float bottomRadius, float topRadius, float height, int segments) {
  segments = AtLeast(segments, 3);
  const float h = height * 0.5f;
  // The edge runs along (topRadius - bottomRadius, height), and this is that direction turned to
  // its right. Radii 3 and 0 with height 4 give (4,3) / 5 = (0.8,0.6), leaning upward as a cone's
  // side should.
  Vector2 side = glm::normalize(Vector2(height, bottomRadius - topRadius));  // right of the rising edge
  std::vector<ProfilePoint> profile;
  // The rim point is stored twice, once with the cap's normal and once with the side's, which
  // makes the hard edge. With zero radius the side already ends in a point and needs no cap.
  if (bottomRadius > 0) {
    profile.push_back({0, -h, 0, -1, 0});
    profile.push_back({bottomRadius, -h, 0, -1, 0.25f});
  }
  profile.push_back({bottomRadius, -h, side.x, side.y, 0.25f});
  profile.push_back({topRadius, h, side.x, side.y, 0.75f});
  if (topRadius > 0) {
    profile.push_back({topRadius, h, 0, 1, 0.75f});
    profile.push_back({0, h, 0, 1, 1});
  }
  engine::Mesh m;
  m.name = "Frustum";
  AddLathe(m, profile, segments);
  m.RecalculateBounds();
  return m;
}

engine::Mesh MeshBuilder::Cylinder(float radius, float height, int segments, bool caps) {
  if (caps) {
    engine::Mesh m = Frustum(radius, radius, height, segments);
    m.name = "Cylinder";
    return m;
  }
  segments = AtLeast(segments, 3);
  engine::Mesh m;
  m.name = "Tube";
  // Only the outer wall is made, with two rings and no poles.
  AddLathe(m, {{radius, -height * 0.5f, 1, 0, 0}, {radius, height * 0.5f, 1, 0, 1}}, segments);
  m.RecalculateBounds();
  return m;
}

engine::Mesh MeshBuilder::Cone(float radius, float height, int segments) {
  engine::Mesh m = Frustum(radius, 0, height, segments);
  m.name = "Cone";
  return m;
}

engine::Mesh MeshBuilder::Capsule(float radius, float height, int segments, int capRings) {
  segments = AtLeast(segments, 3);
  capRings = AtLeast(capRings, 1);
  // Half the length of the straight part. Height 3 with radius 0.5 gives 1; a height below twice
  // the radius gives 0, and the result is a sphere taller than requested.
  const float straight = std::max(0.0f, height * 0.5f - radius);
  std::vector<ProfilePoint> profile;
  const float total = 2 * radius + 2 * straight;
  // No separate wall is needed: AddLathe joins the bottom cap's equator to the top cap's. If
  // straight is 0 the equators coincide and that band is skipped.
  for (int end = 0; end < 2; ++end)
    for (int k = 0; k <= capRings; ++k) {
      // The bottom cap runs from its pole up to the equator, the top cap from the equator up.
      float t = static_cast<float>(k) / static_cast<float>(capRings);
      float phi = end == 0 ? Mathf::PI * 0.5f * (t - 1) : Mathf::PI * 0.5f * t;
      float c = std::cos(phi), s = std::sin(phi);
      if (end == 0 && k == 0) c = 0, s = -1;
      if (end == 1 && k == capRings) c = 0, s = 1;
      float y = (end == 0 ? -straight : straight) + radius * s;
      profile.push_back({radius * c, y, c, s, (y + total * 0.5f) / std::max(total, 1e-6f)});
    }
  engine::Mesh m;
  m.name = "Capsule";
  AddLathe(m, profile, segments);
  m.RecalculateBounds();
  return m;
}

engine::Mesh MeshBuilder::Torus(float majorRadius, float minorRadius, int majorSegments, int minorSegments) {
  majorSegments = AtLeast(majorSegments, 3);
  minorSegments = AtLeast(minorSegments, 3);
  std::vector<ProfilePoint> profile;
  for (int k = 0; k <= minorSegments; ++k) {
    float t = static_cast<float>(k) / static_cast<float>(minorSegments);
    // The last point returns to angle 0 so the tube closes exactly. majorRadius has to exceed
    // minorRadius, or the inner points reach radius 0 or less, where AddLathe leaves triangles
    // out.
    float a = TwoPi * (k == minorSegments ? 0.0f : t);  // counter-clockwise in the (radius, height) plane
    float c = std::cos(a), s = std::sin(a);
    profile.push_back({majorRadius + minorRadius * c, minorRadius * s, c, s, t});
  }
  engine::Mesh m;
  m.name = "Torus";
  AddLathe(m, profile, majorSegments);
  m.RecalculateBounds();
  return m;
}

engine::Mesh MeshBuilder::Plane(const Vector2& size, int subdivisionsX, int subdivisionsZ,
                                const Vector2& uvTiling) {
  engine::Mesh m;
  m.name = "Plane";
  const Vector2 half = size * 0.5f;
  // The second grid axis runs along Z, so half.y is the extent in Z. X cross Z is -Y, the order
  // AddGrid needs for a face looking up.
  AddGrid(m, Uniform(AtLeast(subdivisionsX, 1)), Uniform(AtLeast(subdivisionsZ, 1)), uvTiling,
          [&](float a, float b) { return std::pair(Vector3(a * half.x, 0, b * half.y), Vector3(0, 1, 0)); });
  m.RecalculateBounds();
  return m;
}

engine::Mesh MeshBuilder::Quad(const Vector2& size) {
  engine::Mesh m;
  m.name = "Quad";
  m.doubleSided = true;  // a free-standing sheet: sails and curtains are seen from either side
  const Vector2 half = size * 0.5f;
  AddGrid(m, Uniform(1), Uniform(1), {1, 1},
          [&](float a, float b) { return std::pair(Vector3(a * half.x, b * half.y, 0), Vector3(0, 0, -1)); });
  m.RecalculateBounds();
  return m;
}

engine::Mesh MeshBuilder::Disc(float radius, int segments) {
  engine::Mesh m;
  m.name = "Disc";
  // The profile runs from rim to centre, which puts its right-hand side upward; the opposite order
  // would turn the triangles to face down.
  AddLathe(m, {{radius, 0, 0, 1, 1}, {0, 0, 0, 1, 0}}, AtLeast(segments, 3));
  m.RecalculateBounds();
  return m;
}

engine::Mesh MeshBuilder::Wedge(const Vector3& size) {
  const Vector3 h = size * 0.5f;
  engine::Mesh m;
  m.name = "Wedge";
  const Vector3 lowL(-h.x, -h.y, -h.z), lowR(h.x, -h.y, -h.z);
  const Vector3 backL(-h.x, -h.y, h.z), backR(h.x, -h.y, h.z);
  const Vector3 topL(-h.x, h.y, h.z), topR(h.x, h.y, h.z);
  AddFlatPolygon(m, {lowL, lowR, backR, backL}, {0, -1, 0});
  AddFlatPolygon(m, {backL, backR, topR, topL}, {0, 0, 1});
  // The slope rises along (0, size.y, size.z), and this vector is perpendicular to it, pointing up
  // and towards -Z. Sizes y = 3 and z = 4 give (0,4,-3).
  AddFlatPolygon(m, {lowL, lowR, topR, topL}, {0, size.z, -size.y});
  AddFlatPolygon(m, {lowR, backR, topR}, {1, 0, 0});
  AddFlatPolygon(m, {lowL, backL, topL}, {-1, 0, 0});
  m.RecalculateBounds();
  return m;
}

engine::Mesh MeshBuilder::Prism(const std::vector<Vector2>& outline, float depth) {
  engine::Mesh m;
  m.name = "Prism";
  // Fewer than three points enclose nothing, so the result is a named mesh without vertices.
  if (outline.size() < 3) return m;
  float area = 0;
  for (size_t i = 0; i < outline.size(); ++i) {
    const Vector2& a = outline[i];
    const Vector2& b = outline[(i + 1) % outline.size()];
    area += a.x * b.y - b.x * a.y;
  }
  std::vector<Vector2> ring = outline;
  if (area < 0) std::reverse(ring.begin(), ring.end());  // counter-clockwise in XY from here on
  const float h = depth * 0.5f;
  std::vector<Vector3> front, back;
  for (const Vector2& p : ring) {
    front.emplace_back(p.x, p.y, -h);
    back.emplace_back(p.x, p.y, h);
  }
  AddFlatPolygon(m, front, {0, 0, -1});
  AddFlatPolygon(m, back, {0, 0, 1});
  for (size_t i = 0; i < ring.size(); ++i) {
    const Vector2& a = ring[i];
    const Vector2& b = ring[(i + 1) % ring.size()];
    Vector2 edge = b - a;
    // Repeated points, including a last one equal to the first, give an edge with no direction and
    // so no normal.
    if (glm::length(edge) < 1e-7f) continue;
    // (edge.y, -edge.x) is the edge's right-hand side, which is outside only because ring is
    // counter-clockwise: the bottom edge (1,0) gives (0,-1).
    AddFlatPolygon(m, {front[i], front[(i + 1) % ring.size()], back[(i + 1) % ring.size()], back[i]},
                   Vector3(edge.y, -edge.x, 0));
  }
  m.RecalculateBounds();
  return m;
}

engine::Mesh MeshBuilder::Bipyramid(float radius, float topHeight, float bottomHeight, int sides) {
  sides = AtLeast(sides, 3);
  engine::Mesh m;
  m.name = "Bipyramid";
  const Vector3 top(0, topHeight, 0), bottom(0, -bottomHeight, 0);
  // A point on the axis between the two tips, from which AddFacet tells outside from inside.
  // Heights 2 and 1 put it at y = 0.25.
  const Vector3 inside(0, (topHeight - bottomHeight) * 0.25f, 0);
  std::vector<Vector3> ring;
  for (int i = 0; i < sides; ++i) {
    float a = TwoPi * static_cast<float>(i) / static_cast<float>(sides);
    ring.emplace_back(-radius * std::sin(a), 0, radius * std::cos(a));
  }
  for (int i = 0; i < sides; ++i) {
    const Vector3& a = ring[static_cast<size_t>(i)];
    const Vector3& b = ring[static_cast<size_t>((i + 1) % sides)];
    // Facets share no vertices, so each is shaded flat: four sides give 8 facets and 24 vertices.
    AddFacet(m, {top, a, b}, inside);
    AddFacet(m, {bottom, b, a}, inside);
  }
  m.RecalculateBounds();
  return m;
}
