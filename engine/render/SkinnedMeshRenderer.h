#pragma once
#include "engine/render/Renderer.h"
#include "engine/render/ShadowGround.h"

namespace engine {

// A character's body mesh, posed by its animated parts; the renderer draws it like any mesh, with a
// blob shadow on the ground below while `castShadows` is on.
class SkinnedMeshRenderer : public Renderer {
 protected:
  void EngineBecameLive() override {
    Renderer::EngineBecameLive();
    ShadowGround::Join(this, shadowSlot_);
  }
  void EngineBecameDormant() override {
    ShadowGround::Leave(shadowSlot_);
    Renderer::EngineBecameDormant();
  }
};

}  // namespace engine
