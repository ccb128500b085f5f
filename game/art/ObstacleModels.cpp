/*
 * Builds hazards from merged primitive meshes, with heights measured from y = 0. Each builder
 * makes a root node and hangs the parts on it. A moving node's origin is its pivot and its stripes
 * are its children, so one transform carries both. Meshes come from MeshCache, which makes one
 * only the first time a key is asked for, so the key has to hold each size that can vary in the
 * lambda. Lava scatter is seeded from the tile's size, so equal tiles match.
 */
#include "game/art/ObstacleModels.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/art/MeshBuilder.h"
#include "game/art/MeshCache.h"
#include "game/art/ModelNodes.h"

using namespace engine;

namespace {

constexpr float kFarBrickPixels = 40;  // bricks are plain boxes below this many pixels across

constexpr float kStripe = 0.4f;  // width of a white band

// White bands around a bar lying along `axis` (0 X, 1 Y) over `length`, centred on `centre`; each band
// is a sleeve `grow` larger than the bar's `section` so it sits on its surface.
engine::Mesh Bands(int axis, float length, const Vector2& section, const Vector3& centre, bool round) {
  MeshBuilder b("Stripes");
  // One band for every three band widths, rounded down, and at least one: a length of 3.44 gives
  // 3.44 / 1.2 = 2.87, so 2 bands.
  const int count = std::max(1, static_cast<int>(length / (kStripe * 3)));
  const float step = length / static_cast<float>(count);
  for (int i = 0; i < count; ++i) {
    // Each band sits in the middle of its own equal step: with length 3.44 and 2 bands the step is
    // 1.72 and the bands land at -0.86 and 0.86.
    float along = -length * 0.5f + step * (static_cast<float>(i) + 0.5f);
    Vector3 at = centre;
    at[axis] += along;
    if (round) {
      // The cylinder stands along Y, so a bar along X needs the quarter turn about Z. Only
      // section.x counts here, as the diameter.
      b.Add(MeshBuilder::Cylinder(section.x * 0.5f + 0.015f, kStripe, 16), at,
            axis == 0 ? Vector3(0, 0, 90) : Vector3(0));
    } else {
      // For a bar along X the section is height then depth; for one along Y it is width then
      // depth.
      Vector3 size = axis == 0 ? Vector3(kStripe, section.x + 0.03f, section.y + 0.03f)
                               : Vector3(section.x + 0.03f, kStripe, section.y + 0.03f);
      b.Add(MeshBuilder::Box(size), at);
    }
  }
  return b.Mesh();
}

// A small deterministic sequence for scattering bubbles, so the same tile always looks the same.
struct Scatter {
  uint32_t state;
  float Next() {
    // Unsigned overflow wraps by definition, so the sequence repeats exactly. Adding or reordering
    // a Next call shifts the values drawn after it.
    state = state * 1664525u + 1013904223u;
    // The top 24 bits fit a float exactly, so the result runs from 0 up to, but not including, 1.
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
  }
};

}  // namespace

ObstacleParts ObstacleModels::SpinningBar(Transform* parent, const MaterialLibrary& m, float width) {
  ObstacleParts p;
  p.root = ModelNodes::Node(parent, "Obstacle");
  auto post = MeshCache::Get("spin-post", [] {
    MeshBuilder b("Post");
    b.Add(MeshBuilder::Cylinder(0.35f, 1.1f, 16), {0, 0.55f, 0})
        .Add(MeshBuilder::Cylinder(0.6f, 0.12f, 20), {0, 0.06f, 0});
    return b.Mesh();
  });
  ModelNodes::Part(p.root->transform(), "Post", post, m.metal);
  // The pivot is at height 1.0. With a radius of 0.28 the bar spans 0.72 to 1.28, so the post's
  // top at 1.1 ends inside it.
  p.moving = ModelNodes::Node(p.root->transform(), "Bar", {0, 1.0f, 0});
  const float radius = 0.28f;
  ModelNodes::Draw(p.moving,
                   MeshCache::Get(MeshCache::Key("spin-bar", {width}),
                                  [&] {
                                    // The radius is left out of the key because it is constant; if
                                    // it came to vary, bars of equal width would share the first
                                    // one's mesh.
                                    MeshBuilder b("Bar");
                                    b.Add(MeshBuilder::Capsule(radius, width, 16, 3), {0, 0, 0}, {0, 0, 90});
                                    return b.Mesh();
                                  }),
                   m.hazard);
  ModelNodes::Part(
      p.moving->transform(), "Stripes",
      MeshCache::Get(MeshCache::Key("spin-stripes", {width}),
                     [&] {
                       // Bands keep to the straight part between the round ends: a width of 4
                       // leaves 4 - 0.56 = 3.44.
                       return Bands(0, width - 2 * radius, {2 * radius, 2 * radius}, {0, 0, 0}, true);
                     }),
      m.hazardStripe);
  return p;
}

ObstacleParts ObstacleModels::SlidingBlock(Transform* parent, const MaterialLibrary& m, float width) {
  ObstacleParts p;
  p.root = ModelNodes::Node(parent, "Obstacle");
  p.moving = ModelNodes::Node(p.root->transform(), "Block");
  const Vector3 size(width, 1.6f, 1.4f);
  ModelNodes::Draw(p.moving,
                   MeshCache::Get(MeshCache::Key("slide-block", {width}),
                                  [&] {
                                    MeshBuilder b("Block");
                                    b.Add(MeshBuilder::RoundedBox(size, 0.15f, 2), {0, size.y * 0.5f, 0});
                                    return b.Mesh();
                                  }),
                   m.hazard);
  ModelNodes::Part(
      p.moving->transform(), "Stripes",
      MeshCache::Get(MeshCache::Key("slide-stripes", {width}),
                     [&] {
                       // The sleeves are 1.33 high against the block's 1.6, so they stay under its
                       // top, and 1.43 deep against 1.4, so they stand 0.015 proud at front and
                       // back.
                       return Bands(0, width - 0.6f, {size.y - 0.3f, size.z}, {0, size.y * 0.5f, 0}, false);
                     }),
      m.hazardStripe);
  return p;
}

GateParts ObstacleModels::TwoLeafGate(Transform* parent, const MaterialLibrary& m, float width) {
  GateParts g;
  g.root = ModelNodes::Node(parent, "Gate");
  const float half = width * 0.5f;
  ModelNodes::Part(
      g.root->transform(), "Posts",
      MeshCache::Get(MeshCache::Key("gate-posts", {width}),
                     [&] {
                       MeshBuilder b("Posts");
                       // Posts stand outside the opening: for a width of 15 their centres are at
                       // -7.8 and 7.8, which puts their inner faces at the hinges, 7.5 from the
                       // middle.
                       for (float x : {-half - 0.3f, half + 0.3f}) {
                         b.Add(MeshBuilder::RoundedBox({0.6f, 2.2f, 0.6f}, 0.08f, 1), {x, 1.1f, 0});
                         b.Add(MeshBuilder::Sphere(0.34f, 12, 8), {x, 2.3f, 0});
                       }
                       return b.Mesh();
                     }),
      m.metal);
  // Each leaf stops 0.05 short of the middle, so the closed gate keeps a gap of 0.1.
  const float length = half - 0.05f;
  const Vector2 section(0.5f, 0.35f);
  for (int side : {-1, 1}) {
    // The left leaf lies along +X from its hinge, the right one along -X: they meet in the middle.
    const float dir = -static_cast<float>(side);
    GameObject* leaf =
        ModelNodes::Node(g.root->transform(), side < 0 ? "LeafL" : "LeafR", {side * half, LeafHeight, 0});
    // The direction belongs in the key: the mesh is offset to one side of its hinge, so without it
    // the right leaf would reuse the left one's mesh and point out of the gate.
    ModelNodes::Draw(leaf,
                     MeshCache::Get(MeshCache::Key("gate-leaf", {width, dir}),
                                    [&] {
                                      MeshBuilder b("Leaf");
                                      b.Add(MeshBuilder::RoundedBox({length, section.x, section.y}, 0.08f, 1),
                                            {dir * length * 0.5f, 0, 0});
                                      return b.Mesh();
                                    }),
                     m.hazard);
    ModelNodes::Part(
        leaf->transform(), "Stripes",
        MeshCache::Get(MeshCache::Key("gate-stripes", {width, dir}),
                       [&] {
                         return Bands(0, length - 0.4f, section, {dir * length * 0.5f, 0, 0}, false);
                       }),
        m.hazardStripe);
    (side < 0 ? g.leafL : g.leafR) = leaf;
  }
  return g;
}

ObstacleParts ObstacleModels::SwingLeaf(Transform* parent, const MaterialLibrary& m, float length) {
  ObstacleParts p;
  p.root = ModelNodes::Node(parent, "SwingLeaf");
  ModelNodes::Part(p.root->transform(), "Hinge",
                   MeshCache::Get("swing-hinge",
                                  [] {
                                    MeshBuilder b("Hinge");
                                    b.Add(MeshBuilder::RoundedBox({0.8f, 0.8f, 0.8f}, 0.1f, 1), {0, 0.4f, 0});
                                    return b.Mesh();
                                  }),
                   m.metal);
  // The pivot lies inside the 0.8 high hinge block, and the leaf's mesh starts there, so it turns
  // about its lower end.
  p.moving = ModelNodes::Node(p.root->transform(), "Leaf", {0, 0.6f, 0});
  const Vector2 section(0.5f, 0.35f);
  ModelNodes::Draw(
      p.moving,
      MeshCache::Get(
          MeshCache::Key("swing-leaf", {length}),
          [&] {
            MeshBuilder b("Leaf");
            b.Add(MeshBuilder::RoundedBox({section.x, length, section.y}, 0.08f, 1), {0, length * 0.5f, 0});
            return b.Mesh();
          }),
      m.hazard);
  ModelNodes::Part(p.moving->transform(), "Stripes",
                   MeshCache::Get(MeshCache::Key("swing-stripes", {length}),
                                  [&] {
                                    return Bands(1, length - 0.4f, section, {0, length * 0.5f, 0}, false);
                                  }),
                   m.hazardStripe);
  return p;
}

ButtonParts ObstacleModels::FloorButton(Transform* parent, const MaterialLibrary& m) {
  ButtonParts b;
  b.root = ModelNodes::Node(parent, "Button");
  // The base is made before the cap because the two are known by their order as children, 0 and 1.
  b.base = ModelNodes::Part(b.root->transform(), "Base",
                            MeshCache::Get("button-base",
                                           [] {
                                             MeshBuilder mb("ButtonBase");
                                             mb.Add(MeshBuilder::Cylinder(1.1f, 0.2f, 24), {0, 0.1f, 0});
                                             return mb.Mesh();
                                           }),
                            m.buttonBase)
               ->gameObject();
  // The cap's top stands 0.15 over the base; pressed down by 0.15 it is flush.
  b.cap = ModelNodes::Part(b.root->transform(), "Cap",
                           MeshCache::Get("button-cap",
                                          [] {
                                            MeshBuilder mb("ButtonCap");
                                            mb.Add(MeshBuilder::Cylinder(0.8f, 0.3f, 24), {0, 0.2f, 0});
                                            return mb.Mesh();
                                          }),
                           m.buttonCap)
              ->gameObject();
  return b;
}

BrickWallParts ObstacleModels::BrickWall(Transform* parent, const MaterialLibrary& m, int rows, int columns) {
  BrickWallParts w;
  w.root = ModelNodes::Node(parent, "BrickWall");
  rows = std::max(rows, 1);
  columns = std::max(columns, 1);
  constexpr float kGap = 0.04f;  // mortar between bricks
  // A wall needs at most two near meshes, whole and half bricks. Each is 0.04 smaller than its
  // cell in width and height, which leaves the joint between neighbours.
  auto brick = [&](float width) {
    return MeshCache::Get(MeshCache::Key("brick", {width}), [&] {
      return MeshBuilder::RoundedBox({width - kGap, BrickHeight - kGap, BrickDepth}, 0.05f, 1);
    });
  };
  // From afar a brick is a plain box: its rounded edges are under a pixel there.
  auto farBrick = [&](float width) {
    return MeshCache::Get(MeshCache::Key("brick-far", {width}),
                          [&] { return MeshBuilder::Box({width - kGap, BrickHeight - kGap, BrickDepth}); });
  };
  const float wallWidth = static_cast<float>(columns) * BrickWidth;
  for (int r = 0; r < rows; ++r) {
    const float y = (static_cast<float>(r) + 0.5f) * BrickHeight;
    std::vector<std::pair<float, float>> course;  // centre x and width of each brick
    // Even courses hold whole bricks: 4 columns make a wall 6 wide with centres at -2.25, -0.75,
    // 0.75 and 2.25.
    if (r % 2 == 0) {
      for (int c = 0; c < columns; ++c)
        course.emplace_back(-wallWidth * 0.5f + BrickWidth * (c + 0.5f), BrickWidth);
    } else {
      // Odd courses shift by half a brick and close the ends with halves: 4 columns give -2.625,
      // then -1.5, 0 and 1.5, then 2.625. One column gives two halves and no whole brick.
      course.emplace_back(-wallWidth * 0.5f + BrickWidth * 0.25f, BrickWidth * 0.5f);
      for (int c = 0; c + 1 < columns; ++c)
        course.emplace_back(-wallWidth * 0.5f + BrickWidth * (c + 1.0f), BrickWidth);
      course.emplace_back(wallWidth * 0.5f - BrickWidth * 0.25f, BrickWidth * 0.5f);
    }
    for (size_t c = 0; c < course.size(); ++c) {
      auto [x, width] = course[c];
      std::string name = "Brick_" + std::to_string(r) + "_" + std::to_string(c);
      Renderer* part = ModelNodes::Part(w.root->transform(), name, brick(width),
                                        (r + c) % 2 ? m.brickB : m.brickA, {x, y, 0});
      part->AddLod(farBrick(width), kFarBrickPixels);
      // Stored course by course from the bottom, each course from -X to +X.
      w.bricks.push_back(part->gameObject());
    }
  }
  return w;
}

GameObject* ObstacleModels::LavaTile(Transform* parent, const MaterialLibrary& m, float width, float length) {
  GameObject* root = ModelNodes::Node(parent, "Lava");
  // The minimum is applied before the sizes reach the keys and the scatter. At a length of 0.5 the
  // crust's z runs from 0.5 down towards 0, still on the tile; a length of 0 would carry it off.
  width = std::max(width, 0.5f);
  length = std::max(length, 0.5f);
  auto floor = MeshCache::Get(MeshCache::Key("lava-floor", {width, length}), [&] {
    MeshBuilder b("LavaFloor");
    // Just over the track so the two never fight for the same pixels.
    b.Add(MeshBuilder::Plane({width, length}, std::max(1, static_cast<int>(width / 3)),
                             std::max(1, static_cast<int>(length / 3)), {width / 4, length / 4}),
          {0, 0.03f, length * 0.5f});
    return b.Mesh();
  });
  ModelNodes::Part(root->transform(), "Floor", floor, m.lava);
  auto crust = MeshCache::Get(MeshCache::Key("lava-crust", {width, length}), [&] {
    MeshBuilder b("LavaCrust");
    Scatter s{static_cast<uint32_t>(width * 131 + length * 7)};
    // One patch per 6 square units, held between 1 and 60: a 3 by 10 tile gets 5.
    const int count = std::clamp(static_cast<int>(width * length / 6), 1, 60);
    for (int i = 0; i < count; ++i) {
      float x = (s.Next() - 0.5f) * (width - 1), z = 0.5f + s.Next() * (length - 1);
      float r = 0.3f + 0.5f * s.Next();
      // A unit disc stretched into an oval. At 0.05 it lies 0.02 above the lava floor, which keeps
      // the two surfaces from flickering.
      b.Add(MeshBuilder::Disc(1, 12), {x, 0.05f, z}, {0, s.Next() * 90, 0}, {r * 1.4f, 1, r});
    }
    return b.Mesh();
  });
  ModelNodes::Part(root->transform(), "Crust", crust, m.lavaCrust);
  auto bubbles = MeshCache::Get(MeshCache::Key("lava-bubbles", {width, length}), [&] {
    MeshBuilder b("LavaBubbles");
    Scatter s{static_cast<uint32_t>(width * 17 + length * 113)};
    const int count = std::clamp(static_cast<int>(width * length / 5), 1, 80);
    for (int i = 0; i < count; ++i) {
      float x = (s.Next() - 0.5f) * (width - 0.6f), z = 0.3f + s.Next() * (length - 0.6f);
      float r = 0.12f + 0.18f * s.Next();
      // Centred at the floor's height and flattened, a bubble of radius 0.3 rises 0.18 above the
      // lava.
      b.Add(MeshBuilder::Sphere(r, 6, 4), {x, 0.03f, z}, {0, 0, 0}, {1, 0.6f, 1});  // half sunk: few sides do
    }
    return b.Mesh();
  });
  ModelNodes::Part(root->transform(), "Bubbles", bubbles, m.light);
  return root;
}
