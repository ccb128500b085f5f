#pragma once
#include "engine/math/Types.h"
#include "engine/physics/Collider.h"

namespace engine {

class Rigidbody;
class Transform;

// What a ray cast hit. The collider pointer is valid for the current frame only.
struct RaycastHit {
  Vector3 point{0, 0, 0};
  Vector3 normal{0, 0, 0};
  float distance = 0;
  Collider* collider = nullptr;

  Transform* transform() const { return collider ? collider->transform() : nullptr; }
  Rigidbody* rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
};

}  // namespace engine
