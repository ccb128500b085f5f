#include "game/art/PartnerModel.h"

#include "game/art/ColorGlyph.h"
#include "game/art/ModelNodes.h"

using namespace engine;

FigureStyle PartnerModel::Style(const MaterialLibrary& m, HammerColor color) {
  FigureStyle s;
  s.scale = Scale;
  s.detail = 1;
  s.body = s.arms = s.legs = m.PartnerBody(color);
  s.head = m.skin;
  s.hairColor = m.hair;
  s.eyes = m.eyes;
  s.hands = m.glove;
  s.feet = m.shoes;
  s.horn = s.brow = m.hair;
  s.backSocket = false;
  return s;
}

PartnerParts PartnerModel::Build(Transform* parent, const MaterialLibrary& materials, HammerColor color,
                                 int skin) {
  PartnerParts p;
  p.root = ModelNodes::Node(parent, "Partner");
  FigureStyle style = Style(materials, color);
  p.figure = FigureModel::Build(p.root->transform(), style);
  p.figure.figure->transform()->SetLocalEulerAngles({0, 180, 0});
  // On the chest, which faces the figure's +Z: turned round, the badge's face looks that way too.
  p.badge = ColorGlyph::Badge(p.figure.spine, materials, color, 0.34f);
  p.badge->transform()->SetLocalPosition({0, style.torsoSize.y * 0.56f, style.torsoSize.z * 0.5f + 0.02f});
  p.badge->transform()->SetLocalEulerAngles({0, 180, 0});
  // The hand socket holds the models itself, and the models that are never shown are never built.
  p.hammers = HammerModels::BuildSetOn(p.figure.handSocket->gameObject(), materials.PartnerHammers(color), skin);
  return p;
}
