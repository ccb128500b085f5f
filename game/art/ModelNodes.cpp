/*
 * Makes a named node under a parent and places it with local values, so position, rotation and
 * scale are read in the parent's space. Part goes through Node first and hands the result to Draw,
 * which adds the renderer.
 */
#include "game/art/ModelNodes.h"

using namespace engine;

GameObject* ModelNodes::Node(Transform* parent, const std::string& name, const Vector3& position,
                             const Vector3& eulerDegrees, const Vector3& scale) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(position);
  go->transform()->SetLocalEulerAngles(eulerDegrees);
  go->transform()->SetLocalScale(scale);
  return go;
}

Renderer* ModelNodes::Part(Transform* parent, const std::string& name, std::shared_ptr<Mesh> mesh,
                           std::shared_ptr<Material> material, const Vector3& position,
                           const Vector3& eulerDegrees, const Vector3& scale) {
  return Draw(Node(parent, name, position, eulerDegrees, scale), std::move(mesh), std::move(material));
}
