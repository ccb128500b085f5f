#pragma once
// Keeps a UI image showing the glyph of the colour it is tinted with: the HUD's partner icon is
// tinted by the game with the hero's colour, and this gives it that colour's shape too, so the icon
// reads without colour vision.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "game/ui/HammerColor.h"

class GlyphIcon : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> image;  // this object's image when left empty

  // The colour name whose main colour is nearest to `c`.
  static HammerColor Nearest(const engine::Color& c);

  void Awake() override;
  void LateUpdate() override;

 private:
  engine::Color shown_{-1, -1, -1, -1};
};
