#pragma once
// A partner: a smaller, lighter figure all in its colour, facing the oncoming hero (-Z), with its
// colour's glyph on its chest and the equipped skin's hammer model in its right hand (the other
// skins' models are built there when a skin change first shows them).
//
//   Partner
//   └ Figure …   (FigureModel at 0.72 scale, turned to face -Z, no back socket)
//       Spine/Badge        dark-edged glyph on the chest
//       HandR/HandSocket   Hammer_0N in the partner materials
#include "engine/core/GameObject.h"
#include "game/art/FigureModel.h"
#include "game/art/HammerModels.h"
#include "game/art/MaterialLibrary.h"
#include "game/ui/HammerColor.h"

struct PartnerParts {
  engine::GameObject* root = nullptr;
  FigureParts figure;
  HammerSet hammers;  // the partner's m_Hammers and m_Meshs; its holder is the hand socket
  engine::GameObject* badge = nullptr;
};

class PartnerModel {
 public:
  static constexpr float Scale = 0.72f;

  static FigureStyle Style(const MaterialLibrary& materials, HammerColor color);
  static PartnerParts Build(engine::Transform* parent, const MaterialLibrary& materials, HammerColor color,
                            int skin = 0);
};
