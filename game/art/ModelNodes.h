#pragma once
// Small helpers the model builders share: an empty node, and a part that draws a mesh.
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"

class ModelNodes {
 public:
  // A child of `parent` (or a root when null) at a local position, Euler rotation and scale.
  static engine::GameObject* Node(engine::Transform* parent, const std::string& name,
                                  const engine::Vector3& position = {0, 0, 0},
                                  const engine::Vector3& eulerDegrees = {0, 0, 0},
                                  const engine::Vector3& scale = {1, 1, 1});
  // Gives `go` a renderer (or the renderer type R) drawing `mesh` with `material`.
  template <class R = engine::Renderer>
  static R* Draw(engine::GameObject* go, std::shared_ptr<engine::Mesh> mesh,
                 std::shared_ptr<engine::Material> material) {
    R* r = go->AddComponent<R>();
    r->mesh = std::move(mesh);
    r->SetSharedMaterial(std::move(material));
    return r;
  }
  // A child that draws a mesh.
  static engine::Renderer* Part(engine::Transform* parent, const std::string& name,
                                std::shared_ptr<engine::Mesh> mesh,
                                std::shared_ptr<engine::Material> material,
                                const engine::Vector3& position = {0, 0, 0},
                                const engine::Vector3& eulerDegrees = {0, 0, 0},
                                const engine::Vector3& scale = {1, 1, 1});
};
