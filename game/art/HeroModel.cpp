/*
 * Assembles the hero under a parent node and returns pointers to the parts that other code drives.
 * Build makes the figure first, because both hammer sets hang from its sockets, then adds the sign
 * and the two focus points to the root. The chosen colour reaches the body and the hammers, while
 * the figure's other materials are the same for every colour.
 */
#include "game/art/HeroModel.h"

#include "engine/ui/Sprite.h"
#include "game/art/ModelNodes.h"

using namespace engine;

FigureStyle HeroModel::Style(const MaterialLibrary& m, HammerColor color) {
  FigureStyle s;
  s.body = m.Body(color);
  s.head = m.skin;
  s.hairColor = m.hair;
  s.eyes = m.eyes;
  s.arms = m.skin;
  s.hands = m.glove;
  s.legs = m.pants;
  s.feet = m.shoes;
  s.horn = s.brow = m.hair;
  return s;
}

HeroParts HeroModel::Build(Transform* parent, const MaterialLibrary& materials, HammerColor color, int skin) {
  HeroParts hero;
  hero.root = ModelNodes::Node(parent, "Hero");
  hero.figure = FigureModel::Build(hero.root->transform(), Style(materials, color));
  // Gets the same colour and skin as the back set, so both holders show the same hammer; only this
  // one asks for the long handle.
  hero.hammerHand =
      HammerModels::BuildSet(hero.figure.handSocket, "HammerHand", materials, color, false, skin,
                             HammerShape::LongHandle);
  hero.hammerBack =
      HammerModels::BuildSet(hero.figure.backSocket, "HammerBack", materials, color, false, skin);
  hero.hammerHand.holder->SetActive(false);  // carried on the back until the finale shows the hand one

  GameObject* sign = ModelNodes::Node(hero.root->transform(), "PointsSign", {0, 5.75f, -3});
  hero.sign = sign->AddComponent<SpriteRenderer>();
  hero.sign->sprite = Sprite::Find("sign-plus");  // null until the art is registered; the hero sets it anyway
  hero.sign->SetColor(Color(1, 1, 1, 0));
  hero.sign->sortingOrder = 10;

  hero.focusLook = ModelNodes::Node(hero.root->transform(), "FocusLook", {0, 2.2f, 0})->transform();
  hero.focusMove = ModelNodes::Node(hero.root->transform(), "FocusMove", {0, 2.0f, -1.0f})->transform();
  return hero;
}
