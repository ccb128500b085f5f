#pragma once
// The boss: a big horned figure with the same named parts as the hero, facing the hero (-Z), its body
// in the boss's colour material. A second, inactive copy is the rag doll that flies along the
// multiplier cubes once the boss is beaten.
//
//   Boss
//   ├ Model      the animated figure (FigureModel)
//   └ RagDoll    inactive copy of the figure
#include "engine/core/GameObject.h"
#include "game/art/FigureModel.h"
#include "game/art/MaterialLibrary.h"

struct BossParts {
  engine::GameObject* root = nullptr;
  engine::GameObject* model = nullptr;
  engine::GameObject* ragDoll = nullptr;
  FigureParts figure, ragDollFigure;
};

class BossModel {
 public:
  static FigureStyle Style(const MaterialLibrary& materials);
  static BossParts Build(engine::Transform* parent, const MaterialLibrary& materials);
};
