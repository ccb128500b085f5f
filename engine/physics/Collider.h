#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "engine/physics/Bounds.h"

class btCollisionShape;
class btCollisionObject;

namespace engine {

class PhysicsWorld;
class Rigidbody;
class Transform;

// Base of every collider: a shape at `center` in the object's space, sized by the object's lossy
// scale. It takes part in physics while live (awake, enabled, object active in the hierarchy).
// Without a rigid body on its object or a parent it is a static collider. A trigger reports
// overlaps through OnTriggerEnter/Stay/Exit instead of colliding; switching `isTrigger` or the size
// at run time takes effect at the next fixed step (or the next query).
class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool value);
  const Vector3& center() const { return center_; }
  void SetCenter(const Vector3& value);

  // The rigid body this collider moves with: the nearest live one on its object or a parent;
  // null for a static collider or one that is not live.
  Rigidbody* attachedRigidbody() const { return body_; }
  // The world-space box around the shape as placed now.
  Bounds bounds() const;

 protected:
  Collider();  // out of line: the Bullet members are incomplete here
  // The shape for this collider's size at the given absolute lossy scale, centred on the origin.
  virtual std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const = 0;
  // Where the shape's centre sits in the object's space.
  virtual Vector3 LocalCenter() const { return center_; }
  // Subclasses call this when a size changes.
  void MarkShapeDirty();

  void EngineBecameLive() override;
  void EngineBecameDormant() override;

 private:
  friend class PhysicsWorld;

  Vector3 WorldCenter() const;
  Quaternion WorldRotation() const;
  // Rebuilds the shape when its size or the scale changed; returns the replaced shape, which must
  // outlive every Bullet object still pointing at it.
  std::unique_ptr<btCollisionShape> RefreshShape();
  // Asks for a sync at the next step or query; moves of the transform are noticed without it.
  void RequestSync();

  Vector3 center_{0, 0, 0};
  bool isTrigger_ = false;
  bool shapeDirty_ = true;

  // Kept by PhysicsWorld while registered.
  PhysicsWorld* world_ = nullptr;
  Transform* transform_ = nullptr;
  Rigidbody* body_ = nullptr;
  // The body found above this collider, valid while neither the hierarchy nor the set of bodies changed.
  Rigidbody* foundBody_ = nullptr;
  uint64_t foundAtHierarchy_ = ~0ull;
  uint64_t foundAtBodies_ = ~0ull;
  size_t slot_ = 0;
  bool syncQueued_ = false;
  bool inWorlds_ = false;
  bool solidInWorld_ = false;
  bool appliedTrigger_ = false;
  Vector3 shapeScale_{0, 0, 0};
  Vector3 bodyOffset_{0, 0, 0};  // placement relative to the attached body
  Quaternion bodyTurn_{1, 0, 0, 0};
  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btCollisionObject> sensor_;  // query world: overlaps, ray casts
  std::unique_ptr<btCollisionObject> solid_;   // dynamics world, while static and solid
};

}  // namespace engine
