#pragma once
#include "engine/core/Component.h"
#include "engine/math/Types.h"

namespace engine {

// Which sides a CharacterController move touched something on.
enum class CollisionFlags : int { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasFlag(CollisionFlags set, CollisionFlags flag) {
  return (static_cast<int>(set) & static_cast<int>(flag)) != 0;
}

// An upright capsule moved by Move, which stops at solid colliders and slides along them. It is
// not itself a collider here: it reports no trigger calls and ray casts pass through it, so an
// object's trigger calls come from its own Collider alone. No step climbing and no pushing of
// bodies; enough for a hero that is mostly placed by its transform.
class CharacterController : public Component {
 public:
  Vector3 center{0, 0, 0};
  float radius = 0.5f;
  float height = 2.0f;       // including both caps
  float slopeLimit = 45.0f;  // degrees; steeper contacts count as sides

  // Moves by `motion` in world space, sliding along what it meets; triggers are passed through.
  CollisionFlags Move(const Vector3& motion);
  bool isGrounded() const { return HasFlag(collisionFlags_, CollisionFlags::Below); }
  CollisionFlags collisionFlags() const { return collisionFlags_; }
  // The last Move's displacement over the frame time.
  Vector3 velocity() const { return velocity_; }

 private:
  CollisionFlags collisionFlags_ = CollisionFlags::None;
  Vector3 velocity_{0, 0, 0};
};

}  // namespace engine
