#pragma once
// Builds the hammer models of one kind of set: the hero's holders in a colour and shape, or a
// partner's hand in its colour. It keeps its own copies of the materials, so it outlives the scene
// builder's material library and serves a skin change in the middle of a level.
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "game/art/HammerModels.h"
#include "game/art/MaterialLibrary.h"
#include "game/ui/HammerColor.h"
#include "game/ui/HammerModelMaker.h"

class HammerSetMaker : public HammerModelMaker {
 public:
  HammerSetMaker(const MaterialLibrary& materials, HammerColor color, bool partner, HammerShape shape);
  Made Make(engine::Transform* holder, int id) const override;

 private:
  bool partner_;
  HammerShape shape_;
  MaterialLibrary::MaterialList heads_, handles_, details_;  // one per skin id
};
