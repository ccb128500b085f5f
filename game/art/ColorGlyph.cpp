/*
 * Turns a colour into a flat outline, the outline into a solid prism, and two such prisms into a
 * badge. The badge lays a glyph over a larger plate of the same shape, both cached by colour and
 * size because both values change the geometry.
 */
#include "game/art/ColorGlyph.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "game/art/MeshBuilder.h"
#include "game/art/MeshCache.h"
#include "game/art/ModelNodes.h"
#include "game/level/GlyphBadgeScale.h"

using namespace engine;

std::vector<Vector2> ColorGlyph::Outline(HammerColor color) {
  switch (color) {
    case HammerColor::BLUE: {  // "Green": a triangle pointing up, centred in its square
      // Equilateral with side 1: its height is 0.866, so y runs from -0.433 to 0.433.
      return {{-0.5f, -0.433f}, {0.5f, -0.433f}, {0.0f, 0.433f}};
    }
    case HammerColor::YELLOW: {  // a disc
      std::vector<Vector2> disc;
      const int sides = 24;
      for (int i = 0; i < sides; ++i) {
        float a = 2 * Mathf::PI * static_cast<float>(i) / sides;
        disc.emplace_back(0.5f * std::cos(a), 0.5f * std::sin(a));
      }
      return disc;
    }
    case HammerColor::PINK:
      break;
  }
  // Reached by PINK through its break, and by any value outside the enum, so an outline is never
  // empty.
  return {{0.0f, -0.5f}, {0.5f, 0.0f}, {0.0f, 0.5f}, {-0.5f, 0.0f}};  // "Pink": a diamond
}

engine::Mesh ColorGlyph::Mesh(HammerColor color, float size, float depth) {
  std::vector<Vector2> outline = Outline(color);
  for (Vector2& p : outline) p *= size;
  engine::Mesh m = MeshBuilder::Prism(outline, depth);
  m.name = "Glyph";
  return m;
}

GameObject* ColorGlyph::Badge(Transform* parent, const MaterialLibrary& materials, HammerColor color,
                              float size) {
  const float c = static_cast<float>(color);
  auto edge = MeshCache::Get(MeshCache::Key("glyph-edge", {c, size}),
                             [&] { return Mesh(color, size * 1.3f, size * 0.1f); });
  // The glyph is deeper than its plate so that it shows past it: at size 1.1, 0.176 against 0.11,
  // while the plate is 1.43 across.
  auto face = MeshCache::Get(MeshCache::Key("glyph-face", {c, size}),
                             [&] { return Mesh(color, size, size * 0.16f); });
  GameObject* badge = ModelNodes::Node(parent, "Badge");
  ModelNodes::Draw(badge, edge, materials.glyphEdge);
  ModelNodes::Part(badge->transform(), "Glyph", face, materials.glyph);
  badge->AddComponent<GlyphBadgeScale>()->size = size;
  return badge;
}
