/*
 * Answers ray and sphere queries against the physics world's query world. Each query first syncs
 * the colliders, then lets Bullet propose candidates, which are filtered by layer and trigger
 * setting before any exact test. For rays, RayWalk tests boxes itself and leaves other shapes to
 * Bullet, and both report into one ClosestRay, whose closest fraction shrinks as nearer hits
 * arrive. For spheres, Touching gathers a collider per contact point, and the list is then sorted
 * and stripped of repeats.
 */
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
// Largest gap between two surfaces that an overlap query still counts as touching.
constexpr btScalar kTouch = 1e-3f;

bool HitsTriggers(QueryTriggerInteraction q) {
  return q == QueryTriggerInteraction::UseGlobal ? Physics::queriesHitTriggers
                                                 : q == QueryTriggerInteraction::Collide;
}

Collider* ColliderOf(const btCollisionObject* o) { return static_cast<Collider*>(o->getUserPointer()); }

bool Accepts(const Collider* c, int layerMask, bool triggers) {
  if (!c) return false;
  const int layer = c->gameObject()->layer;
  // The range check comes first because shifting by a negative count or by more than 31 is
  // undefined.
  if (layer < 0 || layer > 31 || !((static_cast<unsigned>(layerMask) >> layer) & 1u)) return false;
  return triggers || !c->isTrigger();
}

// Returns null when there is no current world, which callers treat as no hit. The sync must come
// before the query, or it would see colliders where they were last placed.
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
  // Overwrites the last hit without comparing, so callers must pass only hits no farther than
  // m_closestHitFraction; RayWalk checks this for boxes and Bullet for other shapes.
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    collider = ColliderOf(r.m_collisionObject);
    normal = normalInWorldSpace ? r.m_hitNormalLocal
                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }
};

// The exact meeting of a ray (from + t × (to - from), t in [0, 1]) with a box: a slab test in the box's
// own frame. Bullet's convex ray test walks towards the answer and drifts far from the middle of a
// long box; boxes are what the ground is made of. A ray that starts inside the box does not hit it.
bool RayHitsBox(const btVector3& from, const btVector3& to, const btTransform& place, const btVector3& half,
                btScalar& fraction, btVector3& normal) {
  const btTransform toLocal = place.inverse();
  const btVector3 o = toLocal * from;
  const btVector3 d = toLocal.getBasis() * (to - from);
  btScalar enter = -BT_LARGE_FLOAT, exit = BT_LARGE_FLOAT;
  int axis = -1;
  btScalar side = 0;
  for (int i = 0; i < 3; ++i) {
    // A hair of slack, so a ray down the seam between two boxes laid end to end meets one of them.
    const btScalar reach = half[i] * (1 + btScalar(1e-5)) + btScalar(1e-5);
    // Parallel to these two faces the ray never crosses them, so it must already lie between them;
    // this also avoids dividing by almost zero.
    if (std::fabs(d[i]) < btScalar(1e-12)) {
      if (o[i] < -reach || o[i] > reach) return false;
      continue;
    }
    // Ignoring the slack, a ray from x = -3 to 3 against a box of half size 1 enters at 2/6 and
    // leaves at 4/6, with normal (-1, 0, 0).
    btScalar near = (-reach - o[i]) / d[i], far = (reach - o[i]) / d[i];
    btScalar facing = -1;  // the face at -half[i] is met first
    if (near > far) {
      std::swap(near, far);
      facing = 1;
    }
    // The ray is inside the box only once it is inside all three slabs, so the latest entry counts
    // and its axis gives the face that was hit.
    if (near > enter) {
      enter = near;
      axis = i;
      side = facing;
    }
    exit = std::min(exit, far);
    // Leaving one slab before entering another means the ray passes beside the box.
    if (enter > exit) return false;
  }
  // No axis means a ray without length, a negative entry means the box is behind or around the
  // start, and one above 1 lies past the end.
  if (axis < 0 || enter < 0 || enter > 1) return false;
  fraction = enter;
  btVector3 local(0, 0, 0);
  local[axis] = side;
  normal = place.getBasis() * local;
  return true;
}

// Goes through the broadphase's candidates along the ray as Bullet's own ray test does, meeting boxes
// exactly and handing every other shape to Bullet.
struct RayWalk : btBroadphaseRayCallback {
  btVector3 from, to;
  ClosestRay& result;

  RayWalk(const btVector3& rayFrom, const btVector3& rayTo, ClosestRay& closest)
      : from(rayFrom), to(rayTo), result(closest) {
    btVector3 dir = (to - from).normalized();
    for (int i = 0; i < 3; ++i) {
      // The inverse direction and signs feed the broadphase's own ray-box test; a zero component
      // gets a huge value instead of a division by zero.
      m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    // As dir has length 1, this is the length of the ray, which bounds the broadphase walk.
    m_lambda_max = dir.dot(to - from);
  }

  bool process(const btBroadphaseProxy* proxy) override {
    // Nothing can be nearer than a hit at the very start, so remaining candidates are passed over.
    if (result.m_closestHitFraction == btScalar(0)) return false;
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (!result.needsCollision(object->getBroadphaseHandle())) return true;
    const btCollisionShape* shape = object->getCollisionShape();
    if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE) {
      btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                      btTransform(btQuaternion::getIdentity(), to), object, shape,
                                      object->getWorldTransform(), result);
      return true;
    }
    btScalar fraction;
    btVector3 normal;
    const btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
    if (RayHitsBox(from, to, object->getWorldTransform(), half, fraction, normal) &&
        fraction <= result.m_closestHitFraction) {
      btCollisionWorld::LocalRayResult hit(object, nullptr, normal, fraction);
      // RayHitsBox has already turned the normal into world space, hence true.
      result.addSingleResult(hit, true);
    }
    return true;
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
    // Bullet may hand over the pair in either order, so the probe is picked out by address.
    const btCollisionObject* other =
        w0->getCollisionObject() == probe ? w1->getCollisionObject() : w0->getCollisionObject();
    // Two bodies can share several contact points, so the same collider may be added more than
    // once.
    found.push_back(ColliderOf(other));
    return 0;
  }
};

}  // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
  const float length = glm::length(direction);
  const float reach = std::min(maxDistance, kFarthest);
  // Written as negated comparisons so that NaN is refused too. An infinite maxDistance has already
  // been cut to kFarthest, which keeps the end point finite.
  if (!(length > 1e-9f) || !(reach > 0)) return false;
  PhysicsWorld* physics = CurrentPhysics(layerMask);
  if (!physics) return false;
  const Vector3 dir = direction / length;
  ClosestRay ray(layerMask, HitsTriggers(triggers));
  const btVector3 from = ToBt(origin), to = ToBt(origin + dir * reach);
  RayWalk walk(from, to, ray);
  physics->queryWorld().getBroadphase()->rayTest(from, to, walk);
  // hit is written only after this point, so a miss leaves the caller's value untouched.
  if (!ray.collider) return false;
  // The fraction is of the whole ray, not of the direction's length: with direction (0, 0, 2),
  // maxDistance 10 and a fraction of 0.25, the distance is 2.5.
  hit.distance = ray.m_closestHitFraction * reach;
  hit.point = origin + dir * hit.distance;
  // A zero normal cannot be normalized, so the hit then faces straight back along the ray.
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
  // A radius of 0 is allowed and becomes a 0.5 mm sphere, in effect a point test.
  btSphereShape sphere(std::max(radius, kMinHalfExtent));
  // The probe is not added to the query world, so it and its shape need only live through this
  // call.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(position)));
  Touching touching(&probe, layerMask, HitsTriggers(triggers), found);
  physics->queryWorld().contactTest(&probe, touching);
  // unique drops only neighbouring repeats, so the sort has to come first; it also makes the
  // result independent of the order in which Bullet reports contacts.
  std::sort(found.begin(), found.end(),
            [](const Collider* a, const Collider* b) { return a->GetInstanceID() < b->GetInstanceID(); });
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

}  // namespace engine
