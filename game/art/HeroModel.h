#pragma once
// The hero: the shared figure at full detail with the body in a colour, its two hammer holders (one
// on the back for the run, one in the hand for the finale), the sign shown over it when it gains or
// loses a partner, and the two points the strength tester's camera uses.
//
//   Hero
//   ├ Figure …          (FigureModel; HammerHand under HandR/HandSocket, inactive until the finale;
//   │                    HammerBack under Spine/BackSocket)
//   ├ PointsSign        sprite renderer at (0, 5.75, -3), clear until a sign is shown
//   ├ FocusLook         at the head
//   └ FocusMove         behind and above the shoulders
#include "engine/core/GameObject.h"
#include "engine/ui/SpriteRenderer.h"
#include "game/art/FigureModel.h"
#include "game/art/HammerModels.h"
#include "game/art/MaterialLibrary.h"
#include "game/ui/HammerColor.h"

struct HeroParts {
  engine::GameObject* root = nullptr;
  FigureParts figure;
  HammerSet hammerHand, hammerBack;
  engine::SpriteRenderer* sign = nullptr;
  engine::Transform *focusLook = nullptr, *focusMove = nullptr;
};

class HeroModel {
 public:
  static FigureStyle Style(const MaterialLibrary& materials, HammerColor color);
  // The hero in `color` (it starts pink), hammers of skin `skin` shown.
  static HeroParts Build(engine::Transform* parent, const MaterialLibrary& materials,
                         HammerColor color = HammerColor::PINK, int skin = 0);
};
