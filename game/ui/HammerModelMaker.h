#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

// Builds a hammer skin's model into a holder the first time that skin is shown. A holder (a hammer
// holder of the hero's, a partner's hand) is built with the model of the skin it shows and an empty
// slot for each other one; a skin change fills the slot it needs, so a level of hundreds of partners
// does not carry eight models each for skins most players never switch to during a level.
class HammerModelMaker {
 public:
  struct Made {
    engine::GameObject* model = nullptr;
    engine::Renderer* head = nullptr;  // the renderer that takes the colour material
  };

  virtual ~HammerModelMaker() = default;
  // Skin `id`'s model under `holder`, hidden; the caller shows it.
  virtual Made Make(engine::Transform* holder, int id) const = 0;

  // Fills slot `id` of the model and renderer lists if it is empty; leaves a filled slot, an id
  // outside the lists and a missing holder alone.
  void Provide(engine::Transform* holder, int id, std::vector<engine::Ref<engine::GameObject>>& models,
               std::vector<engine::Ref<engine::Renderer>>& heads) const;
};
