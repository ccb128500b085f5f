#pragma once
// engine/physics: colliders, rigid bodies, triggers, ray casts and layers on Bullet; the physics step
// of the fixed steps, and the ground probe for blob shadows.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/physics/TriggerPairs.h"

class btCollisionWorld;

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// The world's physics, on Bullet. Two Bullet worlds share the work: the dynamics world simulates
// rigid bodies against static solid colliders, and the query world holds one object per live
// collider for trigger overlaps, ray casts and overlap tests, so every trigger pair maps to
// exactly two colliders.
//
// Each fixed step: colliders whose transforms changed are brought up to date (idle ones cost one
// compare), bodies follow moved transforms and pending moves, the simulation steps, dynamic bodies
// write their poses back, then the query world finds this step's overlaps and the trigger calls are
// delivered. In the render phase it finds the ground under blob shadows for the drawing code.
class PhysicsWorld : public Subsystem {
 public:
  static constexpr SubsystemOrder kFrameOrder = SubsystemOrder::Physics;
  PhysicsWorld();
  ~PhysicsWorld() override;

  void OnFixedStep(float fixedDeltaTime) override;
  // In the render phase, before the draw: the ground under the blob shadows (ShadowProbe).
  void OnRender() override;

  // Brings the colliders on the layers of `layerMask` in line with their transforms; queries call it
  // with their own mask so they see this frame's moves, and the step with all layers.
  void SyncColliders(int layerMask = ~0);
  btCollisionWorld& queryWorld();

  size_t colliderCount() const { return colliders_.size(); }
  // Every live collider, in no set order.
  const std::vector<Collider*>& colliders() const { return colliders_; }
  size_t bodyCount() const { return bodies_.size(); }
  size_t triggerPairCount() const { return triggers_.size(); }
  // Pairs of objects the simulation's broadphase keeps for contacts; two that cannot move against
  // each other (static, kinematic) never make one.
  size_t contactPairCount() const;
  // Bodies the simulation works on: neither asleep nor, for a kinematic one, idle long enough to sleep.
  size_t awakeBodyCount() const;

 private:
  friend class Collider;
  friend class Rigidbody;
  struct Bullet;

  void AddCollider(Collider& c);
  void QueueSync(Collider& c);
  void RemoveCollider(Collider& c);
  void AddBody(Rigidbody& rb);
  void RemoveBody(Rigidbody& rb);

  void SyncCollider(Collider& c);
  void Withdraw(Collider& c);
  void Insert(Collider& c);
  Rigidbody* FindBody(Collider& c) const;
  Rigidbody* SearchBody(const Collider& c) const;
  // Rebuilds a body's compound from its solid colliders and files it again in the dynamics world.
  void RebuildBody(Rigidbody& rb);
  // Places a body's colliders where the simulation put the body.
  void FollowBody(Rigidbody& rb);
  void FindOverlaps(std::vector<ColliderPair>& out);
  // Gives the solver and the pair buffers room for what the bodies can make, once more join.
  void ReserveForBodies();

  // Whether two colliders can make a trigger pair: one is a trigger, at least one moves with a
  // rigid body, and they do not move with the same one. Two static colliders never report.
  static bool CanTrigger(const Collider& a, const Collider& b);

  // A collider's transform and the stamp it was last synced at, packed so that checking 2,000
  // idle colliders reads one value each; same slots as colliders_.
  struct Watch {
    const Transform* transform;
    uint64_t syncedStamp;
  };

  std::unique_ptr<Bullet> bt_;
  std::vector<Collider*> colliders_;
  std::vector<Watch> watches_;
  std::vector<Collider*> syncQueue_;  // changed settings (size, centre, trigger flag)
  std::vector<Collider*> syncing_;    // storage kept for the next sync
  std::vector<Collider*> detaching_;  // storage kept for a leaving body's colliders
  std::vector<ColliderPair> overlapping_;
  std::vector<Rigidbody*> bodies_;
  uint64_t bodiesClock_ = 0;  // bumped when a body joins or leaves
  size_t reservedBodies_ = 0;  // the body count the buffers have room for
  int reservedObjects_ = 0;    // the dynamics world's object count the island search has room for
  TriggerPairs triggers_;
};

}  // namespace engine
