#pragma once
// Procedural meshes: the primitives our models are made of, and a builder that merges placed parts
// into one mesh.
//
// Conventions (the renderer relies on them):
// - The world is left-handed: +X right, +Y up, +Z forward.
// - A triangle (a, b, c) is counter-clockwise when seen from outside, the way a viewer facing the
//   surface sees it on screen. In this left-handed world that means the plain cross product
//   cross(b - a, c - a) points INTO the solid; the outward face normal is cross(c - a, b - a).
//   The renderer's view matrix flips Z into OpenGL's eye space, so these are GL_CCW front faces,
//   and it culls the back faces of every mesh but the double-sided ones (the quad, and what holds one).
// - Vertex normals are unit length and point outward; UVs run 0..1 across each surface.
// - Every primitive but the bipyramid (whose base lies at y = 0) is centred on the origin, so placing
//   it is a plain translation. Round shapes (cylinder, cone, capsule, sphere, torus, disc) are built around
//   the Y axis; flat ones lie in XZ facing +Y (plane, disc) or in XY facing -Z, towards a camera behind them
//   (quad). Segment counts that are multiples of 4 put vertices on the X and Z extremes, so the
//   bounds of round shapes are exact.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/math/Types.h"

class MeshBuilder {
 public:
  explicit MeshBuilder(std::string meshName = "Mesh");

  // Appends a part as it is, or moved by a transform (translation, Euler rotation in degrees in the
  // engine's order, scale). A mirroring transform keeps the triangles' outside outward.
  MeshBuilder& Add(const engine::Mesh& part);
  MeshBuilder& Add(const engine::Mesh& part, const engine::Matrix4x4& transform);
  MeshBuilder& Add(const engine::Mesh& part, const engine::Vector3& position,
                   const engine::Vector3& eulerDegrees = {0, 0, 0}, const engine::Vector3& scale = {1, 1, 1});

  int triangleCount() const { return static_cast<int>(mesh_.indices.size() / 3); }
  // The merged mesh with its bounds.
  engine::Mesh Mesh() const;
  std::shared_ptr<engine::Mesh> Build() const;

  static engine::Matrix4x4 TRS(const engine::Vector3& position, const engine::Vector3& eulerDegrees,
                               const engine::Vector3& scale = {1, 1, 1});
  // Appends `part` to `into` through `transform`: normals by the inverse transpose, renormalised.
  static void Append(engine::Mesh& into, const engine::Mesh& part, const engine::Matrix4x4& transform);

  // Primitives. Sizes are full extents; heights run along Y.
  static engine::Mesh Box(const engine::Vector3& size);
  // A box whose edges and corners are rounded with `radius` (clamped to half the smallest side),
  // `segments` steps per quarter round.
  static engine::Mesh RoundedBox(const engine::Vector3& size, float radius, int segments = 2);
  static engine::Mesh Sphere(float radius, int longitudeSegments = 16, int latitudeSegments = 12);
  static engine::Mesh Cylinder(float radius, float height, int segments = 16, bool caps = true);
  // Different radii at the bottom and the top; a zero radius closes that end in a point.
  static engine::Mesh Frustum(float bottomRadius, float topRadius, float height, int segments = 16);
  // Base at -height/2, apex at +height/2.
  static engine::Mesh Cone(float radius, float height, int segments = 16);
  // Total height includes both round ends.
  static engine::Mesh Capsule(float radius, float height, int segments = 12, int capRings = 3);
  // Ring around the Y axis: `majorRadius` to the tube's centre, `minorRadius` of the tube.
  static engine::Mesh Torus(float majorRadius, float minorRadius, int majorSegments = 24,
                            int minorSegments = 10);
  // XZ plane facing +Y, `subdivisions` quads per side; UVs repeat `uvTiling` times.
  static engine::Mesh Plane(const engine::Vector2& size, int subdivisionsX = 1, int subdivisionsZ = 1,
                            const engine::Vector2& uvTiling = {1, 1});
  // XY rectangle facing -Z, drawn from both sides.
  static engine::Mesh Quad(const engine::Vector2& size);
  // XZ disc facing +Y.
  static engine::Mesh Disc(float radius, int segments = 24);
  // A ramp in its bounding box: height 0 at -Z, full height at +Z, with a vertical back at +Z.
  static engine::Mesh Wedge(const engine::Vector3& size);
  // A convex outline in XY (any winding) extruded `depth` along Z, flat-shaded.
  static engine::Mesh Prism(const std::vector<engine::Vector2>& outline, float depth);
  // Two pyramids base to base on a regular polygon in XZ, flat-shaded: `sides` 4 gives an octahedron.
  static engine::Mesh Bipyramid(float radius, float topHeight, float bottomHeight, int sides = 4);

 private:
  std::string name_;
  engine::Mesh mesh_;
};
