/*
 * Builds the pieces a level's track is made of: sloping segments, water, the stop line, the finish
 * gate and the multiplier cubes. Every builder makes a node under the given parent, hangs cached
 * meshes on it and keeps no state of its own. Sizes are baked into the vertices instead of scaling
 * the node, so they are part of the cache keys. Track and water start at their node's origin and
 * run along +z, while the stop line and gate stand across z = 0.
 */
#include "game/art/TrackModels.h"

#include <algorithm>
#include <cmath>

#include "game/art/MeshBuilder.h"
#include "game/art/MeshCache.h"
#include "game/art/ModelNodes.h"
#include "game/art/Palette.h"

using namespace engine;

namespace {

// Lifts every point by `rise` per unit of z: turns a level piece into a ramp. Vertical faces stay
// vertical and the slopes' normals follow (the builder transforms normals by the inverse transpose).
Matrix4x4 Ramp(float startHeight, float rise) {
  Matrix4x4 m(1.0f);
  m[2][1] = rise;  // column z, row y: y += rise * z
  // With a start height of 1 and a rise of 0.2, a point at z = 5 is lifted by 1 + 0.2 * 5 = 2.
  return glm::translate(Matrix4x4(1.0f), Vector3(0, startHeight, 0)) * m;
}

}  // namespace

GameObject* TrackModels::TrackSegment(Transform* parent, const MaterialLibrary& materials, float length,
                                      float width, float startHeight, float endHeight) {
  // Must come before the slope is worked out, which divides by the length.
  length = std::max(length, 0.1f);
  width = std::max(width, 0.5f);
  GameObject* root = ModelNodes::Node(parent, "Track");
  const Matrix4x4 ramp = Ramp(startHeight, (endHeight - startHeight) / length);
  auto slab = MeshCache::Get(MeshCache::Key("track-slab", {length, width, startHeight, endHeight}), [&] {
    MeshBuilder b("TrackSlab");
    // The box is moved first and sloped second: its top goes to y = 0 and its near end to z = 0,
    // so the ramp puts the top exactly at startHeight there and at endHeight at z = length. The
    // length is therefore measured along z, not along the slope.
    b.Add(MeshBuilder::Box({width, SlabThickness, length}),
          ramp * MeshBuilder::TRS({0, -SlabThickness * 0.5f, length * 0.5f}, {0, 0, 0}));
    // Tile the top: one texture repeat every 5 units along and across.
    engine::Mesh m = b.Mesh();
    // The factors apply to all of the box's vertices, so its other faces are tiled by them too. A
    // top 10 wide and 20 long gets 2 by 4 repeats.
    for (size_t i = 0; i < m.uv.size(); ++i) m.uv[i] *= Vector2(width / 5, length / 5);
    return m;
  });
  ModelNodes::Draw(root, slab, materials.track);
  auto edges = MeshCache::Get(MeshCache::Key("track-edges", {length, width, startHeight, endHeight}), [&] {
    MeshBuilder b("TrackEdges");
    // The kerbs stand outside the given width, their inner faces flush with the slab, so the whole
    // track is width + 1 across. They reach from the slab's underside to 0.6 above its top and
    // share its ramp, which keeps the joint closed on slopes.
    for (float side : {-1.0f, 1.0f})
      b.Add(MeshBuilder::Box({0.5f, 0.6f + SlabThickness, length}),
            ramp * MeshBuilder::TRS(
                       {side * (width * 0.5f + 0.25f), (0.6f - SlabThickness) * 0.5f, length * 0.5f},
                       {0, 0, 0}));
    return b.Mesh();
  });
  ModelNodes::Part(root->transform(), "Edges", edges, materials.trackEdge);
  return root;
}

GameObject* TrackModels::WaterPlane(Transform* parent, const MaterialLibrary& materials, float width,
                                    float length) {
  width = std::max(width, 0.5f);
  length = std::max(length, 0.5f);
  GameObject* root = ModelNodes::Node(parent, "Water");
  auto surface = MeshCache::Get(MeshCache::Key("water", {width, length}), [&] {
    // The grid has one cell per full 10 units and at least one, while the texture repeats may be
    // fractional: a width of 25 gives 2 cells and 2.5 repeats.
    MeshBuilder b("Water");
    // One ripple texture per 10 units; the water handler then stretches the tiling slowly.
    b.Add(MeshBuilder::Plane({width, length}, std::max(1, static_cast<int>(width / 10)),
                             std::max(1, static_cast<int>(length / 10)), {width / 10, length / 10}),
          {0, 0, length * 0.5f});
    return b.Mesh();
  });
  ModelNodes::Draw(root, surface, materials.Water());
  return root;
}

GameObject* TrackModels::StopPoint(Transform* parent, const MaterialLibrary& materials, float width) {
  GameObject* root = ModelNodes::Node(parent, "StopPoint");
  ModelNodes::Part(root->transform(), "Line",
                   MeshCache::Get(MeshCache::Key("stop-line", {width}),
                                  [&] {
                                    MeshBuilder b("StopLine");
                                    // Rests on the surface and rises 0.04 above it, since a face
                                    // level with the track would flicker against it.
                                    b.Add(MeshBuilder::Box({width, 0.04f, 0.8f}), {0, 0.02f, 0});
                                    return b.Mesh();
                                  }),
                   materials.stopLine);
  ModelNodes::Part(
      root->transform(), "Posts",
      MeshCache::Get(
          MeshCache::Key("stop-posts", {width}),
          [&] {
            MeshBuilder b("StopPosts");
            for (float side : {-1.0f, 1.0f}) {
              // With the track's own width, the posts stand on the kerbs, whose centre line is
              // 0.25 beyond the slab's edge and outer face 0.5. The ball at 1.7 hides the post's
              // flat end at 1.6.
              b.Add(MeshBuilder::Cylinder(0.15f, 1.6f, 12), {side * (width * 0.5f + 0.4f), 0.8f, 0});
              b.Add(MeshBuilder::Sphere(0.28f, 12, 8), {side * (width * 0.5f + 0.4f), 1.7f, 0});
            }
            return b.Mesh();
          }),
      materials.hazard);
  return root;
}

GameObject* TrackModels::FinishGate(Transform* parent, const MaterialLibrary& materials, float width) {
  GameObject* root = ModelNodes::Node(parent, "Finish");
  // `half` is the distance from the middle to a pillar's axis, on the kerb's outer face when given
  // the track's width. `top` is the banner's upper edge; the pillars rise one unit above it.
  const float half = width * 0.5f + 0.5f, top = 5.0f;
  ModelNodes::Part(
      root->transform(), "Pillars",
      MeshCache::Get(
          MeshCache::Key("finish-pillars", {width}),
          [&] {
            MeshBuilder b("FinishPillars");
            for (float side : {-1.0f, 1.0f}) {
              b.Add(MeshBuilder::Cylinder(0.35f, top + 1.0f, 16), {side * half, (top + 1.0f) * 0.5f, 0});
              b.Add(MeshBuilder::Sphere(0.45f, 12, 8), {side * half, top + 1.1f, 0});
            }
            return b.Mesh();
          }),
      materials.finishLight);
  // The banner: two rows of squares in alternating colours, drawn by two renderers.
  const int columns = std::max(2, static_cast<int>(std::round(width / 0.8f)));
  // Divides the gap between the pillars' inner faces, two radii of 0.35 less than the axis
  // distance, so the squares fill it exactly. A width of 8 gives a gap of 8.3 and 10 columns of
  // 0.83.
  const float cell = (2 * half - 0.7f) / static_cast<float>(columns);
  for (int colour = 0; colour < 2; ++colour) {
    // The two colours are different meshes for the same width, so the colour has to be in the key.
    // Column count and cell size follow from the width and need no place there.
    auto squares = MeshCache::Get(MeshCache::Key("finish-squares", {width, float(colour)}), [&] {
      MeshBuilder b("FinishSquares");
      // Row 0 is centred at 4.75 and row 1 at 4.25, so the banner hangs from 5 down to 4. The
      // parity test gives every square to exactly one of the two meshes.
      for (int row = 0; row < 2; ++row)
        for (int c = 0; c < columns; ++c)
          if ((row + c) % 2 == colour)
            b.Add(MeshBuilder::Box({cell, 0.5f, 0.12f}),
                  {-half + 0.35f + cell * (c + 0.5f), top - 0.25f - 0.5f * static_cast<float>(row), 0});
      return b.Mesh();
    });
    ModelNodes::Part(root->transform(), colour == 0 ? "BannerDark" : "BannerLight", squares,
                     colour == 0 ? materials.finishDark : materials.finishLight);
  }
  return root;
}

MultiplierCubeParts TrackModels::MultiplierCube(Transform* parent, const MaterialLibrary& materials) {
  MultiplierCubeParts c;
  c.root = ModelNodes::Node(parent, "PointCube");
  auto block = MeshCache::Get("multiplier-cube", [] {
    MeshBuilder b("PointCube");
    // Raised by half its height, so the node's origin is at the middle of the cube's underside.
    b.Add(MeshBuilder::RoundedBox(CubeSize, 0.3f, 2), {0, CubeSize.y * 0.5f, 0});
    return b.Mesh();
  });
  c.renderer = ModelNodes::Draw(c.root, block, materials.cube);
  // Text lies in its object's XY plane facing -Z; turned (90, 0, 0) it faces up with its top forward.
  GameObject* label = ModelNodes::Node(c.root->transform(), "Label", {0, CubeSize.y + 0.02f, 0}, {90, 0, 0});
  // The label's node floats 0.02 above the top face, which keeps the text from flickering against
  // it. The text set here is a starting value; the returned pointer lets the caller change it.
  c.label = label->AddComponent<TextMesh>();
  c.label->text = "X1.0";
  c.label->characterSize = 1.2f;
  c.label->anchor = TextAnchor::MiddleCenter;
  c.label->alignment = TextAlignment::Center;
  c.label->SetColor(Palette::GlyphEdge);
  return c;
}
