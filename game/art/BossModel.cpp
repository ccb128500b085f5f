/*
 * Builds the boss as two figures under one root from a single style, so the rag doll matches the
 * animated model in size and materials.
 */
#include "game/art/BossModel.h"

#include "game/art/ModelNodes.h"

using namespace engine;

FigureStyle BossModel::Style(const MaterialLibrary& m) {
  FigureStyle s;
  s.headRadius = 0.34f;
  s.torsoSize = {1.08f, 1.0f, 0.74f};
  s.shoulderX = 0.66f;
  s.upperArmLength = 0.4f;
  s.forearmLength = 0.36f;
  s.armRadius = 0.16f;
  s.handRadius = 0.22f;
  s.hipX = 0.26f;
  s.legLength = 0.8f;
  s.legRadius = 0.18f;
  s.footSize = {0.34f, 0.18f, 0.48f};
  s.hair = false;
  s.horns = true;
  s.brows = true;
  s.body = m.boss;
  // One material covers head and limbs, which leaves the boss's own colour to the body.
  s.head = s.arms = s.hands = s.legs = m.bossLimbs;
  s.eyes = m.light;
  s.feet = m.finishDark;
  s.horn = m.shoes;
  s.brow = m.finishDark;
  return s;
}

BossParts BossModel::Build(Transform* parent, const MaterialLibrary& materials) {
  BossParts b;
  b.root = ModelNodes::Node(parent, "Boss");
  const FigureStyle style = Style(materials);
  // The half turn sits on the two child nodes, so the root keeps its parent's axes.
  b.model = ModelNodes::Node(b.root->transform(), "Model", {0, 0, 0}, {0, 180, 0});
  b.figure = FigureModel::Build(b.model->transform(), style);
  b.ragDoll = ModelNodes::Node(b.root->transform(), "RagDoll", {0, 0, 0}, {0, 180, 0});
  b.ragDollFigure = FigureModel::Build(b.ragDoll->transform(), style);
  // Hidden from the start, so only one figure shows.
  b.ragDoll->SetActive(false);
  return b;
}
