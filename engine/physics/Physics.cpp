#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BulletBridge.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

// Rays longer than this lose precision in single floats; nothing in a level is farther away.
constexpr float kFarthest = 100000.0f;
constexpr btScalar kTouch = 1e-3f;

bool HitsTriggers(QueryTriggerInteraction q) {
  return q == QueryTriggerInteraction::UseGlobal ? Physics::queriesHitTriggers
                                                 : q == QueryTriggerInteraction::Collide;
}

Collider* ColliderOf(const btCollisionObject* o) { return static_cast<Collider*>(o->getUserPointer()); }

bool Accepts(const Collider* c, int layerMask, bool triggers) {
  if (!c) return false;
  const int layer = c->gameObject()->layer;
  if (layer < 0 || layer > 31 || !((static_cast<unsigned>(layerMask) >> layer) & 1u)) return false;
  return triggers || !c->isTrigger();
}

PhysicsWorld* CurrentPhysics(int layerMask) {
  if (!World::HasCurrent()) return nullptr;
  PhysicsWorld& physics = World::Current().Get<PhysicsWorld>();
  physics.SyncColliders(layerMask);
  return &physics;
}

struct ClosestRay : btCollisionWorld::RayResultCallback {
  int layerMask;
  bool triggers;
  Collider* collider = nullptr;
  btVector3 normal{0, 0, 0};

  ClosestRay(int mask, bool hitTriggers) : layerMask(mask), triggers(hitTriggers) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Accepts(ColliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)), layerMask,
                   triggers);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    collider = ColliderOf(r.m_collisionObject);
    normal = normalInWorldSpace ? r.m_hitNormalLocal
                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }
};

struct Touching : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* probe;
  int layerMask;
  bool triggers;
  std::vector<Collider*>& found;

  Touching(const btCollisionObject* p, int mask, bool hitTriggers, std::vector<Collider*>& out)
      : probe(p), layerMask(mask), triggers(hitTriggers), found(out) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Accepts(ColliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)), layerMask,
                   triggers);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    if (cp.getDistance() > kTouch) return 0;
    const btCollisionObject* other =
        w0->getCollisionObject() == probe ? w1->getCollisionObject() : w0->getCollisionObject();
    found.push_back(ColliderOf(other));
    return 0;
  }
};

}  // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
  const float length = glm::length(direction);
  const float reach = std::min(maxDistance, kFarthest);
  if (!(length > 1e-9f) || !(reach > 0)) return false;
  PhysicsWorld* physics = CurrentPhysics(layerMask);
  if (!physics) return false;
  const Vector3 dir = direction / length;
  ClosestRay ray(layerMask, HitsTriggers(triggers));
  physics->queryWorld().rayTest(ToBt(origin), ToBt(origin + dir * reach), ray);
  if (!ray.collider) return false;
  hit.distance = ray.m_closestHitFraction * reach;
  hit.point = origin + dir * hit.distance;
  hit.normal = ray.normal.length2() > 0 ? FromBt(ray.normal.normalized()) : -dir;
  hit.collider = ray.collider;
  return true;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  RaycastHit ignored;
  return Raycast(origin, direction, ignored, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
  std::vector<Collider*> found;
  PhysicsWorld* physics = CurrentPhysics(layerMask);
  if (!physics || !(radius >= 0)) return found;
  btSphereShape sphere(std::max(radius, kMinHalfExtent));
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(position)));
  Touching touching(&probe, layerMask, HitsTriggers(triggers), found);
  physics->queryWorld().contactTest(&probe, touching);
  std::sort(found.begin(), found.end(),
            [](const Collider* a, const Collider* b) { return a->GetInstanceID() < b->GetInstanceID(); });
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

}  // namespace engine
