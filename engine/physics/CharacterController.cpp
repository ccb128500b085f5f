/*
 * Moves an upright capsule through the query world by repeated sweeps. Move first brings the
 * colliders up to date, then sweeps the remaining motion, stops just short of the nearest hit and
 * turns what is left along the surface for the next sweep. BlockingSweep decides which colliders
 * count as hits. The transform is written once at the end, together with the flags and velocity
 * that the accessors report until the next move.
 */
#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BulletBridge.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

constexpr int kMaxSlides = 4;
constexpr float kContactGap = 0.001f;  // kept between the capsule and what it stops at

// The nearest solid collider in the way, ignoring the mover's own object and anything it is
// already leaving or sliding along.
struct BlockingSweep : btCollisionWorld::ClosestConvexResultCallback {
  const Transform* self;
  btVector3 direction;

  BlockingSweep(const btVector3& from, const btVector3& to, const Transform* mover)
      : ClosestConvexResultCallback(from, to), self(mover), direction((to - from).normalized()) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* c = static_cast<const Collider*>(
        static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
    return c && !c->isTrigger() && !c->transform()->IsChildOf(self);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    btVector3 n = normalInWorldSpace
                      ? r.m_hitNormalLocal
                      : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // The normal faces the mover, so a dot product near or above zero means motion along or away
    // from the surface. Returning the current fraction leaves the best hit as it was; otherwise a
    // capsule resting on the floor could be stopped by it when walking level.
    if (n.dot(direction) > -1e-4f) return m_closestHitFraction;
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
  }
};

}  // namespace

CollisionFlags CharacterController::Move(const Vector3& motion) {
  if (!isLive()) {
    Log::Error("CharacterController.Move called on inactive controller");
    return CollisionFlags::None;
  }
  PhysicsWorld& physics = World::Current().Get<PhysicsWorld>();
  physics.SyncColliders();

  const Vector3 scale = glm::abs(transform()->lossyScale());
  const float r = std::max(radius * std::max(scale.x, scale.z), kMinHalfExtent);
  const float h = std::max(height * scale.y, 2.0f * r);
  // Bullet takes the straight part only; h is at least 2r, so this never goes negative.
  btCapsuleShape capsule(r, h - 2.0f * r);
  const float groundCos = std::cos(slopeLimit * Mathf::Deg2Rad);

  const Vector3 start = transform()->TransformPoint(center);
  Vector3 at = start;
  Vector3 remaining = motion;
  CollisionFlags flags = CollisionFlags::None;
  // Each pass handles one surface, so a corner takes several; motion left after the last pass is
  // dropped.
  for (int i = 0; i < kMaxSlides; ++i) {
    const float length = glm::length(remaining);
    if (length < 1e-6f) break;
    const btVector3 from = ToBt(at), to = ToBt(at + remaining);
    BlockingSweep sweep(from, to, transform());
    physics.queryWorld().convexSweepTest(&capsule, btTransform(btQuaternion::getIdentity(), from),
                                         btTransform(btQuaternion::getIdentity(), to), sweep);
    if (!sweep.hasHit()) {
      at += remaining;
      break;
    }
    // With length 1 and a hit at 0.5, travel is 0.499. Closer than the gap it is 0, so the capsule
    // is not pushed backwards.
    const float travel = std::max(0.0f, sweep.m_closestHitFraction * length - kContactGap);
    const Vector3 dir = remaining / length;
    at += dir * travel;
    const Vector3 normal = glm::normalize(FromBt(sweep.m_hitNormalWorld));
    // At a 45 degree limit groundCos is about 0.707: a floor normal with y = 1 gives Below, a wall
    // with y = 0 gives Sides.
    flags = flags | (normal.y >= groundCos    ? CollisionFlags::Below
                     : normal.y <= -groundCos ? CollisionFlags::Above
                                              : CollisionFlags::Sides);
    const Vector3 rest = dir * (length - travel);
    // Motion (1, -1, 0) on a floor with normal (0, 1, 0) leaves (1, 0, 0).
    remaining = rest - normal * glm::dot(rest, normal);  // slide along the surface
  }
  // The sweep followed the capsule's centre, so only its displacement is applied to the object's
  // position.
  transform()->SetPosition(transform()->position() + (at - start));
  collisionFlags_ = flags;
  velocity_ = Time::deltaTime > 0 ? (at - start) / Time::deltaTime : Vector3(0);
  return flags;
}

}  // namespace engine
