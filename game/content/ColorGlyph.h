#pragma once
// The shape that stands for each colour name, so colour is never the only cue: Green is a triangle,
// Yellow a disc, Pink a diamond (a square on its point). One outline serves the 3D badges and gate
// signs and the flat HUD icons.
#include <vector>

#include "engine/core/Mesh.h"
#include "engine/math/Types.h"
#include "game/ui/HammerColor.h"

class ColorGlyph {
 public:
  // The outline in XY, counter-clockwise with y up, centred on the origin and fitting a unit square
  // (-0.5..0.5 on both axes).
  static std::vector<engine::Vector2> Outline(HammerColor color);
  // The outline `size` units across, `depth` thick along Z, its face towards -Z.
  static engine::Mesh Mesh(HammerColor color, float size, float depth);
};
