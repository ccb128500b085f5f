/*
 * Gathers the materials of one set for every skin id up front, then builds single hammers from
 * them on request. Make uses one id for meshes and materials alike and hangs head, handle and trim
 * under the given holder. Partner hammers get coarser meshes for small sizes on screen, the others
 * a target point instead.
 */
#include "game/art/HammerSetMaker.h"

#include <algorithm>

#include "game/art/ModelNodes.h"

using namespace engine;

HammerSetMaker::HammerSetMaker(const MaterialLibrary& materials, HammerColor color, bool partner,
                               HammerShape shape)
    : partner_(partner), shape_(shape), heads_(partner ? materials.Partners(color) : materials.Hammers(color)) {
  for (int id = 0; id < HammerModels::Count; ++id) {
    handles_.push_back(materials.HammerHandle(id));
    details_.push_back(materials.HammerDetail(id));
  }
}

HammerModelMaker::Made HammerSetMaker::Make(Transform* holder, int id) const {
  // The material lists are indexed unchecked below, so the id is forced into range first: -1
  // builds model 0.
  id = std::clamp(id, 0, HammerModels::Count - 1);
  const size_t i = static_cast<size_t>(id);
  const HammerMeshes meshes = HammerModels::Meshes(id, shape_);
  GameObject* model = ModelNodes::Node(holder, HammerModels::ModelName(id));
  // The model is still inactive on return, so the caller has to switch it on.
  model->SetActive(false);
  Renderer* head = ModelNodes::Draw(model, meshes.head, heads_[i]);
  Renderer* handle = ModelNodes::Part(model->transform(), "Handle", meshes.handle, handles_[i]);
  Renderer* trim = ModelNodes::Part(model->transform(), "Trim", meshes.trim, details_[i]);
  if (partner_) {
    // Partners come in crowds: from afar their hammers are a stick and a head.
    const FarHammerMeshes far = HammerModels::FarMeshes(id);
    head->AddLod(far.tinyHead, HammerModels::TinyPixels);
    handle->AddLod(far.handle, HammerModels::FarPixels);
    handle->AddLod(far.tinyHandle, HammerModels::TinyPixels);
    trim->AddLod(far.trim, HammerModels::FarPixels);
  } else {
    ModelNodes::Node(model->transform(), "TargetPoint", meshes.target);
  }
  return {model, head};
}
