/*
 * Builds the pickup and the gate as small node trees from cached meshes and the library's
 * materials. The gate's meshes are keyed by width and not by colour, so gates of one width share
 * geometry and differ only in material. Any new value that shapes a mesh must join its key, or a
 * stale shape comes back.
 */
#include "game/art/CollectibleModels.h"

#include "game/art/ColorGlyph.h"
#include "game/art/MeshBuilder.h"
#include "game/art/MeshCache.h"
#include "game/art/ModelNodes.h"

using namespace engine;

namespace {
constexpr float kGateHeight = 3.2f;
}  // namespace

GameObject* CollectibleModels::Diamond(Transform* parent, const MaterialLibrary& materials) {
  GameObject* root = ModelNodes::Node(parent, "Diamond");
  auto gem = MeshCache::Get("diamond", [] {
    // Eight facets above the girdle, eight longer ones below: a cut gem that still reads as one shape.
    engine::Mesh m = MeshBuilder::Bipyramid(0.45f, 0.32f, 0.58f, 8);
    m.name = "Gem";
    return m;
  });
  ModelNodes::Part(root->transform(), "Gem", gem, materials.diamond, {0, GemHeight, 0});
  return root;
}

ColorGateParts CollectibleModels::ColorGate(Transform* parent, const MaterialLibrary& materials,
                                            HammerColor color, float width) {
  ColorGateParts g;
  g.root = ModelNodes::Node(parent, "ColorGate");
  const float half = width * 0.5f;
  auto frame = MeshCache::Get(MeshCache::Key("gate-frame", {width}), [&] {
    MeshBuilder b("GateFrame");
    // The pillars are centred on the edges: at width 5 they stand at x = ±2.5 and, 0.25 in radius,
    // reach in to ±2.25.
    for (float x : {-half, half}) {
      b.Add(MeshBuilder::Cylinder(0.25f, kGateHeight, 16), {x, kGateHeight * 0.5f, 0});
      b.Add(MeshBuilder::Sphere(0.32f, 12, 8), {x, kGateHeight + 0.2f, 0});
    }
    b.Add(MeshBuilder::RoundedBox({width, 0.36f, 0.44f}, 0.1f, 1), {0, kGateHeight + 0.2f, 0});
    return b.Mesh();
  });
  g.frame = ModelNodes::Part(g.root->transform(), "Frame", frame, materials.GateFrame(color))->gameObject();
  auto curtain = MeshCache::Get(MeshCache::Key("gate-curtain", {width}), [&] {
    // The 0.5 is two pillar radii: 5 - 0.5 = 4.5 fills the gap between the pillars exactly, so the
    // two numbers must change together.
    return MeshBuilder::Quad({width - 0.5f, kGateHeight - 0.1f});
  });
  g.curtain = ModelNodes::Part(g.root->transform(), "Curtain", curtain, materials.GateCurtain(color),
                               {0, (kGateHeight - 0.1f) * 0.5f, 0})
                  ->gameObject();
  // The glyph stands on the beam in a dark-edged plaque; colour is never the gate's only cue.
  g.badge = ColorGlyph::Badge(g.root->transform(), materials, color, 1.1f);
  g.badge->transform()->SetLocalPosition({0, kGateHeight + 1.2f, 0});
  return g;
}
