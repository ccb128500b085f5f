/*
 * Checks the mesh builder against geometry that can be worked out by hand. One table of primitives
 * goes through the same checks of form, bounds and volume, and smaller tests cover the facing of
 * flat shapes, UV tiling and the merging of placed parts. The volume is signed, so a solid turned
 * inside out fails even when its size is right.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

#include "engine/math/Mathf.h"
#include "game/art/MeshBuilder.h"
#include "tests/game/art/MeshChecks.h"
#include "tests/support/ExpectNear.h"

using namespace engine;

namespace {

// Area of a regular n-gon of circumradius r: round primitives are polygons round the axis.
float PolygonArea(float r, int n) { return 0.5f * n * r * r * std::sin(2 * Mathf::PI / n); }

// Holds a function instead of a finished mesh, so each primitive is built inside the test that
// checks it and not while the table is initialized. The tolerance is absolute, in cubic units,
// which is why larger curved solids state their own.
struct PrimitiveCase {
  const char* name;
  std::function<Mesh()> make;
  Vector3 min, max;
  std::optional<float> volume;  // closed solids only
  float volumeTolerance = 1e-3f;
};

// Volumes follow the faceted shape where a formula exists: a 16-sided cylinder of radius 1 and
// height 3 holds about 3.061 * 3 = 9.18, not the 9.42 of a true cylinder. The sphere and torus use
// the smooth formula with 5% leeway instead.
const PrimitiveCase kPrimitives[] = {
    {"box",
     [] {
       // Sizes are full extents, so {2, 4, 6} reaches 1, 2 and 3 either side of the origin and
       // holds 48.
       return MeshBuilder::Box({2, 4, 6});
     },
     {-1, -2, -3},
     {1, 2, 3},
     48.0f},
    {"rounded box",
     [] {
       // The inner box is the size less twice the radius, 1.5 x 0.5 x 2.5, and the sum below comes
       // to about 5.70.
       return MeshBuilder::RoundedBox({2, 1, 3}, 0.25f, 3);
     },
     {-1, -0.5f, -1.5f},
     {1, 0.5f, 1.5f},
     // the inner box grown by a ball of the radius: abc + 2r(ab + bc + ca) + pi r^2 (a + b + c) + 4/3 pi r^3
     1.5f * 0.5f * 2.5f + 0.5f * (0.75f + 1.25f + 3.75f) + Mathf::PI * 0.0625f * 4.5f +
         4.0f / 3 * Mathf::PI * 0.015625f,
     0.03f},
    {"rounded box with full round",
     [] {
       // A radius of half the side shrinks the inner box to a point; the flat faces must then
       // vanish and not remain as triangles without area, which ExpectWellFormed counts as
       // failures.
       return MeshBuilder::RoundedBox({1, 1, 1}, 0.5f, 2);
     },
     {-0.5f, -0.5f, -0.5f},
     {0.5f, 0.5f, 0.5f},
     std::nullopt},
    {"sphere",
     [] { return MeshBuilder::Sphere(2, 16, 12); },
     {-2, -2, -2},
     {2, 2, 2},
     4.0f / 3 * Mathf::PI * 8,
     0.05f * 4.0f / 3 * Mathf::PI * 8},
    {"cylinder",
     [] { return MeshBuilder::Cylinder(1, 3, 16); },
     {-1, -1.5f, -1},
     {1, 1.5f, 1},
     PolygonArea(1, 16) * 3},
    {"open tube",
     [] { return MeshBuilder::Cylinder(1, 3, 8, false); },
     {-1, -1.5f, -1},
     {1, 1.5f, 1},
     std::nullopt},
    {"frustum",
     [] { return MeshBuilder::Frustum(2, 1, 3, 12); },
     {-2, -1.5f, -2},
     {2, 1.5f, 2},
     // prismatoid of two similar polygons: h/3 (A1 + A2 + sqrt(A1 A2))
     1.0f * (PolygonArea(2, 12) + PolygonArea(1, 12) + std::sqrt(PolygonArea(2, 12) * PolygonArea(1, 12)))},
    {"cone", [] { return MeshBuilder::Cone(1, 3, 16); }, {-1, -1.5f, -1}, {1, 1.5f, 1}, PolygonArea(1, 16)},
    {"capsule",
     [] { return MeshBuilder::Capsule(0.5f, 3, 12, 4); },
     {-0.5f, -1.5f, -0.5f},
     {0.5f, 1.5f, 0.5f},
     // the straight part is a 12-sided prism; the round ends about a ball
     PolygonArea(0.5f, 12) * 2 + 4.0f / 3 * Mathf::PI * 0.125f,
     0.05f},
    {"torus",
     [] { return MeshBuilder::Torus(2, 0.5f, 32, 16); },
     {-2.5f, -0.5f, -2.5f},
     {2.5f, 0.5f, 2.5f},
     2 * Mathf::PI* Mathf::PI * 2 * 0.25f,
     0.05f * 2 * Mathf::PI* Mathf::PI * 2 * 0.25f},
    {"plane",
     [] {
       return MeshBuilder::Plane({4, 10}, 2, 5);
     },
     {-2, 0, -5},
     {2, 0, 5},
     std::nullopt},
    {"quad",
     [] {
       return MeshBuilder::Quad({3, 1});
     },
     {-1.5f, -0.5f, 0},
     {1.5f, 0.5f, 0},
     std::nullopt},
    {"disc", [] { return MeshBuilder::Disc(1.5f, 24); }, {-1.5f, 0, -1.5f}, {1.5f, 0, 1.5f}, std::nullopt},
    {"wedge",
     [] {
       // Half of the 2 x 1 x 4 box around it: 8 / 2 = 4.
       return MeshBuilder::Wedge({2, 1, 4});
     },
     {-1, -0.5f, -2},
     {1, 0.5f, 2},
     4.0f},
    {"prism",
     [] {
       return MeshBuilder::Prism({{0, 1}, {-1, -1}, {1, -1}}, 0.5f);
     },
     {-1, -1, -0.25f},
     {1, 1, 0.25f},
     0.5f * 2 * 2 * 0.5f},
    {"prism wound clockwise",
     [] {
       // The same triangle as above with its corners in reverse order. The result must still face
       // outward, or the volume would come out as -1.
       return MeshBuilder::Prism({{1, -1}, {-1, -1}, {0, 1}}, 0.5f);
     },
     {-1, -1, -0.25f},
     {1, 1, 0.25f},
     1.0f},
    {"octahedron", [] { return MeshBuilder::Bipyramid(1, 1, 1, 4); }, {-1, -1, -1}, {1, 1, 1}, 4.0f / 3},
    {"tall gem",
     [] { return MeshBuilder::Bipyramid(1, 0.5f, 2, 8); },
     {-1, -2, -1},
     {1, 0.5f, 1},
     PolygonArea(1, 8) * 2.5f / 3},
};

}  // namespace

TEST(MeshBuilderPrimitives, AreWellFormedWithExactBoundsAndOutwardTriangles) {
  for (const PrimitiveCase& c : kPrimitives) {
    SCOPED_TRACE(c.name);
    Mesh m = c.make();
    // This also proves the stored bounds equal those of the vertices, so the two comparisons below
    // test the real shape and not just the stored numbers.
    ExpectWellFormed(m, c.name);
    ExpectNear(m.boundsMin, c.min);
    ExpectNear(m.boundsMax, c.max);
    if (c.volume) {
      EXPECT_NEAR(EnclosedVolume(m), *c.volume, c.volumeTolerance);
    }
  }
}

TEST(MeshBuilderPrimitives, FlatOnesFaceTheirDocumentedWay) {
  struct Flat {
    const char* name;
    Mesh mesh;
    Vector3 facing;
  };
  const Flat flats[] = {{"plane", MeshBuilder::Plane({2, 2}), {0, 1, 0}},
                        {"disc", MeshBuilder::Disc(1), {0, 1, 0}},
                        {"quad", MeshBuilder::Quad({1, 1}), {0, 0, -1}}};
  for (const Flat& f : flats) {
    SCOPED_TRACE(f.name);
    // Each triangle is checked separately, so one wound the other way cannot hide behind the rest.
    for (size_t t = 0; t < f.mesh.indices.size() / 3; ++t)
      ExpectNear(glm::normalize(OutwardFaceNormal(f.mesh, t)), f.facing);
  }
}

TEST(MeshBuilderPrimitives, PlaneUvsRepeatByTheTiling) {
  // Four repeats along 40 units and one across 10 make each repeat 10 x 10, so the largest UV is
  // (1, 4).
  Mesh m = MeshBuilder::Plane({10, 40}, 1, 4, {1, 4});
  Vector2 hi(0);
  for (const Vector2& uv : m.uv) hi = glm::max(hi, uv);
  EXPECT_FLOAT_EQ(hi.x, 1);
  EXPECT_FLOAT_EQ(hi.y, 4);
}

TEST(MeshBuilderMerge, PlacedPartsKeepTheirOutsideAndMoveTheBounds) {
  struct Placement {
    const char* name;
    Vector3 position, euler, scale;
    float volume;  // of a 1 x 2 x 3 box so placed
  };
  // The volume is 6 times the absolute product of the scales: 2 * 1 * 0.5 keeps 6, and -1 * -1 *
  // -2 gives 12. Both mirrored rows have an odd number of negative axes, which turns triangles
  // inside out unless their winding is reversed.
  const Placement placements[] = {
      {"moved", {5, 0, 0}, {0, 0, 0}, {1, 1, 1}, 6},
      {"turned", {0, 1, 0}, {0, 90, 0}, {1, 1, 1}, 6},
      {"scaled", {0, 0, 0}, {30, 45, 10}, {2, 1, 0.5f}, 6},
      {"mirrored", {0, 0, 0}, {0, 0, 0}, {-1, 1, 1}, 6},
      {"mirrored twice over", {0, 0, 0}, {0, 0, 0}, {-1, -1, -2}, 12},
  };
  const Mesh box = MeshBuilder::Box({1, 2, 3});
  for (const Placement& p : placements) {
    SCOPED_TRACE(p.name);
    MeshBuilder b("placed");
    b.Add(box, p.position, p.euler, p.scale);
    Mesh m = b.Mesh();
    ExpectWellFormed(m, p.name);
    EXPECT_NEAR(EnclosedVolume(m), p.volume, 1e-3f);
    // The box is centred on the origin, so turning, scaling or mirroring it leaves the centre of
    // its bounds at the given position.
    Vector3 centre = (m.boundsMin + m.boundsMax) * 0.5f;
    ExpectNear(centre, p.position);
  }
}

TEST(MeshBuilderMerge, AppendsIndicesAfterTheExistingVertices) {
  MeshBuilder b("two boxes");
  b.Add(MeshBuilder::Box({1, 1, 1}), Vector3(-2, 0, 0)).Add(MeshBuilder::Box({1, 1, 1}), Vector3(2, 0, 0));
  std::shared_ptr<Mesh> m = b.Build();
  EXPECT_EQ(m->name, "two boxes");
  // Two boxes of 12 triangles each, still counted after Build.
  EXPECT_EQ(b.triangleCount(), 24);
  ExpectWellFormed(*m, "two boxes");
  ExpectNear(m->boundsMin, {-2.5f, -0.5f, -0.5f});
  ExpectNear(m->boundsMax, {2.5f, 0.5f, 0.5f});
  // Two unit boxes give 2, but so would the first box drawn twice, which is what indices not
  // shifted past its vertices would produce. The loop below tells the two apart.
  EXPECT_NEAR(EnclosedVolume(*m), 2.0f, 1e-4f);
  // The second box's triangles use its own vertices, not the first box's.
  for (size_t i = m->indices.size() / 2; i < m->indices.size(); ++i)
    EXPECT_GT(m->vertices[m->indices[i]].x, 0);
}
