#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BulletBridge.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

static btVector3 AxisFactors(RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y,
                             RigidbodyConstraints z) {
  return btVector3(HasFlag(c, x) ? 0 : 1, HasFlag(c, y) ? 0 : 1, HasFlag(c, z) ? 0 : 1);
}

static btVector3 LinearFactors(RigidbodyConstraints c) {
  return AxisFactors(c, RigidbodyConstraints::FreezePositionX, RigidbodyConstraints::FreezePositionY,
                     RigidbodyConstraints::FreezePositionZ);
}

static btVector3 AngularFactors(RigidbodyConstraints c) {
  return AxisFactors(c, RigidbodyConstraints::FreezeRotationX, RigidbodyConstraints::FreezeRotationY,
                     RigidbodyConstraints::FreezeRotationZ);
}

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
  if (world_) world_->RemoveBody(*this);
}

void Rigidbody::SetMass(float value) {
  mass_ = std::max(value, 1e-7f);
  configDirty_ = true;
}

void Rigidbody::SetUseGravity(bool value) {
  useGravity_ = value;
  if (simulated() && useGravity_) WakeUp();
}

void Rigidbody::SetIsKinematic(bool value) {
  if (isKinematic_ == value) return;
  isKinematic_ = value;
  configDirty_ = true;
}

void Rigidbody::SetConstraints(RigidbodyConstraints value) {
  constraints_ = value;
  if (simulated()) ApplyConstraints();
}

Vector3 Rigidbody::velocity() const { return simulated() ? FromBt(body_->getLinearVelocity()) : velocity_; }

Vector3 Rigidbody::angularVelocity() const {
  return simulated() ? FromBt(body_->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetVelocity(const Vector3& value) {
  velocity_ = value;
  if (!simulated() || isKinematic_) return;  // a kinematic body's velocity comes from its moves
  body_->setLinearVelocity(ToBt(value) * body_->getLinearFactor());
  body_->activate(true);
}

void Rigidbody::SetAngularVelocity(const Vector3& value) {
  angularVelocity_ = value;
  if (!simulated() || isKinematic_) return;
  body_->setAngularVelocity(ToBt(value) * body_->getAngularFactor());
  body_->activate(true);
}

Vector3 Rigidbody::position() const {
  return simulated() ? FromBt(body_->getWorldTransform().getOrigin()) : transform()->position();
}

Quaternion Rigidbody::rotation() const {
  return simulated() ? FromBt(body_->getWorldTransform().getRotation()) : transform()->rotation();
}

void Rigidbody::MovePosition(const Vector3& target) {
  if (isKinematic_ && simulated())
    pendingPosition_ = target;
  else
    transform()->SetPosition(target);  // the next step sees the moved transform and places the body
}

void Rigidbody::MoveRotation(const Quaternion& target) {
  if (isKinematic_ && simulated())
    pendingRotation_ = glm::normalize(target);
  else
    transform()->SetRotation(target);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (isKinematic_) return;
  if (!simulated()) {
    // Nothing integrates forces until the body is simulated; instant changes still count.
    if (mode == ForceMode::Impulse) velocity_ += force / mass_;
    if (mode == ForceMode::VelocityChange) velocity_ += force;
    return;
  }
  btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force:
      body_->applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      body_->applyCentralForce(f * mass_);
      break;
    case ForceMode::Impulse:
      body_->applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      body_->applyCentralImpulse(f * mass_);
      break;
  }
  body_->activate(true);
}

void Rigidbody::Sleep() {
  if (!simulated() || isKinematic_) return;
  body_->setLinearVelocity(btVector3(0, 0, 0));
  body_->setAngularVelocity(btVector3(0, 0, 0));
  body_->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (simulated() && !isKinematic_) body_->activate(true);
}

bool Rigidbody::IsSleeping() const { return simulated() && !isKinematic_ && !body_->isActive(); }

void Rigidbody::EngineBecameLive() { World::Current().Get<PhysicsWorld>().AddBody(*this); }

void Rigidbody::EngineBecameDormant() {
  if (world_) world_->RemoveBody(*this);
}

void Rigidbody::ApplyConfig() {
  btRigidBody& b = *body_;
  const bool switched = appliedKinematic_ != isKinematic_;
  const int flags =
      b.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
  if (isKinematic_) {
    // setMassProps(0) also marks the body static; a kinematic body is filed as a moving one.
    b.setMassProps(0, btVector3(0, 0, 0));
    b.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    // Bullet lets a kinematic body that has kept still sleep, so a waiting brick wall costs no
    // box updates or velocity sums per step; every move of ours wakes it first (PreStep).
    b.forceActivationState(ACTIVE_TAG);
    b.activate(true);
  } else {
    btVector3 inertia(0, 0, 0);
    // From the compound even where the body uses its one shape bare, so every shape turns alike.
    if (b.getCollisionShape()->getShapeType() != EMPTY_SHAPE_PROXYTYPE)
      compound_->calculateLocalInertia(mass_, inertia);
    else
      inertia.setValue(0.1f * mass_, 0.1f * mass_, 0.1f * mass_);  // no solid shape: a small ball
    b.setCollisionFlags(flags);
    b.setMassProps(mass_, inertia);
    b.forceActivationState(ACTIVE_TAG);
    b.activate(true);
  }
  b.updateInertiaTensor();
  b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  if (switched) {
    b.setLinearVelocity(btVector3(0, 0, 0));
    b.setAngularVelocity(btVector3(0, 0, 0));
    b.setInterpolationWorldTransform(b.getWorldTransform());
    appliedKinematic_ = isKinematic_;
  }
  ApplyConstraints();
}

// Bullet's axis factors reach forces, impulses and contact pushes alike, so a frozen axis stays
// exactly where it was.
void Rigidbody::ApplyConstraints() {
  btRigidBody& b = *body_;
  b.setLinearFactor(LinearFactors(constraints_));
  b.setAngularFactor(AngularFactors(constraints_));
  if (isKinematic_) return;
  // A frozen axis stops at once, not merely stops accelerating.
  b.setLinearVelocity(b.getLinearVelocity() * b.getLinearFactor());
  b.setAngularVelocity(b.getAngularVelocity() * b.getAngularFactor());
}

void Rigidbody::PreStep(float dt) {
  if (configDirty_) {
    configDirty_ = false;
    world_->RebuildBody(*this);
  }
  btRigidBody& b = *body_;
  if (placement_.changed()) {
    // Moved by game code: follow the transform; a dynamic body keeps its velocity.
    Transform* t = transform();
    btTransform pose = ToBt(t->position(), t->rotation());
    b.setWorldTransform(pose);
    // A sleeping kinematic body still holds its last pose as the start of the step, so its
    // velocity over the move comes out as if it had stayed awake.
    if (!isKinematic_) b.setInterpolationWorldTransform(pose);
    b.activate(true);
    placement_.Read();
  }
  if (isKinematic_) {
    if (pendingPosition_ || pendingRotation_) {
      btTransform pose = b.getWorldTransform();
      if (pendingPosition_) pose.setOrigin(ToBt(*pendingPosition_));
      if (pendingRotation_) pose.setRotation(ToBt(*pendingRotation_));
      b.setWorldTransform(pose);
      pendingPosition_.reset();
      pendingRotation_.reset();
      movedByPhysics_ = true;
      b.activate(true);
    }
    return;
  }
  // Asleep it has no velocity to damp, and its gravity is set again before it can next fall.
  if (!b.isActive()) return;
  b.setGravity(useGravity_ ? ToBt(Physics::gravity) : btVector3(0, 0, 0));
  if (drag_ > 0) b.setLinearVelocity(b.getLinearVelocity() / (1 + drag_ * dt));
  if (angularDrag_ > 0) b.setAngularVelocity(b.getAngularVelocity() / (1 + angularDrag_ * dt));
}

bool Rigidbody::PostStep() {
  btRigidBody& b = *body_;
  if (isKinematic_) {
    if (!movedByPhysics_) return false;
    movedByPhysics_ = false;
  } else {
    // A body that fell asleep during this step still moved in it; one asleep before did not.
    const bool awake = b.isActive();
    const bool moved = awake || wasAwake_;
    wasAwake_ = awake;
    if (!moved) return false;
  }
  const btTransform& pose = b.getWorldTransform();
  transform()->SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
  transform()->localToWorldMatrix();  // the watch is read with the matrix (see Transform)
  placement_.Read();
  return true;
}

}  // namespace engine
