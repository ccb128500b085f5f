#pragma once
// The shape that stands for each colour name, so colour is never the only cue: Green is a triangle,
// Yellow a disc, Pink a diamond (a square on its point). One outline serves the 3D badges and gate
// signs and the flat HUD icons.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"
#include "game/art/MaterialLibrary.h"
#include "game/ui/HammerColor.h"

class ColorGlyph {
 public:
  // The outline in XY, counter-clockwise with y up, centred on the origin and fitting a unit square
  // (-0.5..0.5 on both axes).
  static std::vector<engine::Vector2> Outline(HammerColor color);
  // The outline `size` units across, `depth` thick along Z, its face towards -Z.
  static engine::Mesh Mesh(HammerColor color, float size, float depth);
  // "Badge": a white glyph `size` across ("Glyph") on a dark one a little larger, both solid, so the
  // glyph reads from the front and the back.
  static engine::GameObject* Badge(engine::Transform* parent, const MaterialLibrary& materials,
                                   HammerColor color, float size);
};
