#pragma once
#include "engine/render/Renderer.h"

namespace engine {

// A character's body mesh, posed by its animated parts; the renderer draws it like any mesh.
class SkinnedMeshRenderer : public Renderer {};

}  // namespace engine
