#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TransformWatch.h"
#include "engine/math/Types.h"

class btRigidBody;
class btCompoundShape;

namespace engine {

class Collider;
class PhysicsWorld;

// How AddForce changes the velocity: Force and Acceleration act over the next fixed step (with and
// without the mass), Impulse and VelocityChange at once.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Axes a body may not move or turn along. Setting constraints replaces the whole set.
enum class RigidbodyConstraints : int {
  None = 0,
  FreezePositionX = 1 << 1,
  FreezePositionY = 1 << 2,
  FreezePositionZ = 1 << 3,
  FreezeRotationX = 1 << 4,
  FreezeRotationY = 1 << 5,
  FreezeRotationZ = 1 << 6,
  FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
  FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
  FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) { return (set & flag) == flag; }

// A simulated body. It moves the colliders on its object and its children (those without a closer
// rigid body of their own). A dynamic body is moved by the simulation and writes its pose back to
// the transform after every fixed step; a kinematic one follows its transform (or MovePosition)
// and pushes dynamic bodies without being pushed. Changes of mass and of the kinematic flag take
// effect at the next fixed step.
class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void SetMass(float value);
  float drag() const { return drag_; }
  void SetDrag(float value) { drag_ = value < 0 ? 0 : value; }
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float value) { angularDrag_ = value < 0 ? 0 : value; }
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool value);
  // Kinematic to dynamic keeps the pose and starts from rest; dynamic to kinematic stops it.
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool value);
  RigidbodyConstraints constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints value);

  // For a kinematic body: the velocity its moves implied over the last fixed step.
  Vector3 velocity() const;
  void SetVelocity(const Vector3& value);
  Vector3 angularVelocity() const;  // radians per second
  void SetAngularVelocity(const Vector3& value);

  // The simulated pose, which the transform shows after each fixed step.
  Vector3 position() const;
  Quaternion rotation() const;
  // A physics move: a kinematic body gets there during the next fixed step (pushing what is in the
  // way, and its transform follows after the step); a dynamic body is placed there at once and keeps
  // its velocity.
  void MovePosition(const Vector3& target);
  void MoveRotation(const Quaternion& target);

  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

 protected:
  void EngineBecameLive() override;
  void EngineBecameDormant() override;

 private:
  friend class PhysicsWorld;

  // Applies mass, inertia, the kinematic flag and the constraints to the Bullet body.
  void ApplyConfig();
  void ApplyConstraints();
  // Before a step: follow a transform moved by game code, apply a pending move, gravity and drag.
  void PreStep(float dt);
  // After a step: writes the simulated pose to the transform; true when it did.
  bool PostStep();
  bool simulated() const { return world_ != nullptr; }

  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  Vector3 velocity_{0, 0, 0};  // kept while not simulated
  Vector3 angularVelocity_{0, 0, 0};

  // Kept by PhysicsWorld while registered.
  PhysicsWorld* world_ = nullptr;
  size_t slot_ = 0;
  std::unique_ptr<btCompoundShape> compound_;  // the solid colliders, placed relative to the body
  std::unique_ptr<btRigidBody> body_;
  std::vector<Collider*> colliders_;
  bool inWorld_ = false;
  bool configDirty_ = false;
  bool appliedKinematic_ = false;
  bool wasAwake_ = true;
  bool movedByPhysics_ = false;
  // Set once game code moved the transform since the body last took or wrote its pose: every
  // step asks each body, and this keeps the answer in the body instead of its transform.
  TransformWatch placement_;
  std::optional<Vector3> pendingPosition_;
  std::optional<Quaternion> pendingRotation_;
};

}  // namespace engine
