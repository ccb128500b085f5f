/*
 * Fills a holder's empty skin slot on demand, keeping the model and renderer lists in step.
 */
#include "game/ui/HammerModelMaker.h"

using namespace engine;

void HammerModelMaker::Provide(Transform* holder, int id, std::vector<Ref<GameObject>>& models,
                               std::vector<Ref<Renderer>>& heads) const {
  if (!holder || id < 0) return;
  const size_t i = static_cast<size_t>(id);
  // The slot must exist in both lists, because both are written below.
  if (i >= models.size() || i >= heads.size() || models[i]) return;
  Made made = Make(holder, id);
  models[i] = made.model;
  heads[i] = made.head;
}
