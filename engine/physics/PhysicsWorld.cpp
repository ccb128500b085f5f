#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BulletAllocator.h"
#include "engine/physics/BulletBridge.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShadowProbe.h"
#include "engine/render/ShadowGround.h"

namespace engine {

namespace {

// Shapes this close count as overlapping, so an object resting on a trigger floor is inside it and
// rounding at exact contact cannot flicker enter and exit.
constexpr btScalar kTouch = 1e-3f;

constexpr int kBodyGroup = 1;
constexpr int kStaticGroup = 2;
constexpr int kAllGroups = -1;

// Bullet's pair cache grows its tables only as pairs arrive and gives no way to ask for room. Placeholder
// pairs added and taken away again (last first, so no real pair moves) leave the room behind, and a new
// peak of touching bodies mid-run finds it ready instead of reallocating.
void GrowPairCache(btOverlappingPairCache& cache, int pairs) {
  if (cache.getOverlappingPairArray().capacity() >= pairs) return;
  const int room = pairs - cache.getNumOverlappingPairs();
  int count = 2;
  while (count * (count - 1) / 2 < room) ++count;
  std::vector<btBroadphaseProxy> placeholders(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    placeholders[static_cast<size_t>(i)].m_uniqueId = (1 << 30) + i;  // far above any real proxy's id
    placeholders[static_cast<size_t>(i)].m_collisionFilterGroup = kAllGroups;
    placeholders[static_cast<size_t>(i)].m_collisionFilterMask = kAllGroups;
  }
  btOverlapFilterCallback* filter = cache.getOverlapFilterCallback();
  cache.setOverlapFilterCallback(nullptr);
  std::vector<std::pair<int, int>> added;
  added.reserve(static_cast<size_t>(room));
  for (int i = 0; i < count && static_cast<int>(added.size()) < room; ++i)
    for (int j = i + 1; j < count && static_cast<int>(added.size()) < room; ++j) {
      cache.addOverlappingPair(&placeholders[static_cast<size_t>(i)], &placeholders[static_cast<size_t>(j)]);
      added.emplace_back(i, j);
    }
  for (auto it = added.rbegin(); it != added.rend(); ++it)
    cache.removeOverlappingPair(&placeholders[static_cast<size_t>(it->first)],
                                &placeholders[static_cast<size_t>(it->second)], nullptr);
  cache.setOverlapFilterCallback(filter);
}

Collider* ColliderOf(const void* clientObject) {
  return static_cast<Collider*>(static_cast<const btCollisionObject*>(clientObject)->getUserPointer());
}

}  // namespace

// The solver's working arrays only grow, doubling at each new peak of contacts: a wall of bricks
// falling in the middle of a run would reallocate them then. They are given room up front for what
// the world's bodies can make.
struct ReservingSolver : btSequentialImpulseConstraintSolver {
  void Reserve(int bodies, int contacts) {
    m_tmpSolverBodyPool.reserve(bodies);
    m_tmpSolverContactConstraintPool.reserve(contacts);
    m_tmpSolverContactFrictionConstraintPool.reserve(contacts);
    m_orderTmpConstraintPool.reserve(contacts);
    m_orderFrictionConstraintPool.reserve(contacts);
  }
};

struct PhysicsWorld::Bullet {
  // Contacts matter only where a dynamic body is involved.
  struct DynamicsFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
      if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
          !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
        return false;
      auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
      auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
      return !a->isStaticOrKinematicObject() || !b->isStaticOrKinematicObject();
    }
  };
  // Only pairs that can report trigger calls get narrowphase work in the query world.
  struct TriggerFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
      const Collider* a = ColliderOf(p0->m_clientObject);
      const Collider* b = ColliderOf(p1->m_clientObject);
      return a && b && CanTrigger(*a, *b);
    }
  };

  // Bullet's own step, minus work on what cannot move: a sleeping body has no velocity (Bullet
  // zeroes it as the body falls asleep, and waking it goes through activate), so its damping and
  // predicted pose are skipped; kinematic bodies are found among the moving ones, not among every
  // static collider.
  struct Dynamics : btDiscreteDynamicsWorld {
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void predictUnconstraintMotion(btScalar timeStep) override {
      for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
        body->applyDamping(timeStep);
        body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
      }
    }
    void saveKinematicState(btScalar timeStep) override {
      for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
          body->saveKinematicState(timeStep);
      }
    }
  };

  // Bullet's default pools hold 4,096 contact manifolds and as many pair algorithms (4 MB, every
  // page written when the pool is made); a level needs a few hundred at most, and past the pool
  // Bullet takes blocks from the allocator as it needs them.
  static btDefaultCollisionConstructionInfo SmallPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
  }

  btDefaultCollisionConfiguration config{SmallPools()};
  DynamicsFilter dynamicsFilter;
  TriggerFilter triggerFilter;
  btEmptyShape emptyShape;  // for bodies without a solid collider
  btCollisionDispatcher dynamicsDispatcher{&config};
  btDbvtBroadphase dynamicsBroadphase;
  ReservingSolver solver;
  Dynamics dynamics{&dynamicsDispatcher, &dynamicsBroadphase, &solver, &config};
  btCollisionDispatcher queryDispatcher{&config};
  btDbvtBroadphase queryBroadphase;
  btCollisionWorld query{&queryDispatcher, &queryBroadphase, &config};

  Bullet() {
    dynamics.setGravity(btVector3(0, 0, 0));  // each body gets its own, so useGravity can differ
    // Static objects' boxes are updated when they move, so idle ones cost nothing per step.
    dynamics.setForceUpdateAllAabbs(false);
    query.setForceUpdateAllAabbs(false);
    dynamicsBroadphase.getOverlappingPairCache()->setOverlapFilterCallback(&dynamicsFilter);
    queryBroadphase.getOverlappingPairCache()->setOverlapFilterCallback(&triggerFilter);
  }
};

// At start-up, before any Bullet object exists, so every block is freed by the allocator that made it.
static const bool kBulletAllocatorInstalled = (BulletAllocator::Install(), true);

PhysicsWorld::PhysicsWorld() : bt_(std::make_unique<Bullet>()) { (void)kBulletAllocatorInstalled; }

PhysicsWorld::~PhysicsWorld() {
  // The world destroys its objects before its subsystems, so these are normally empty already.
  while (!colliders_.empty()) RemoveCollider(*colliders_.back());
  while (!bodies_.empty()) RemoveBody(*bodies_.back());
}

btCollisionWorld& PhysicsWorld::queryWorld() { return bt_->query; }

bool PhysicsWorld::CanTrigger(const Collider& a, const Collider& b) {
  if (!a.isTrigger_ && !b.isTrigger_) return false;
  if (!a.body_ && !b.body_) return false;
  return a.body_ != b.body_;
}

void PhysicsWorld::OnFixedStep(float dt) {
  if (colliders_.empty() && bodies_.empty() && triggers_.empty()) return;
  SyncColliders();
  if (bodies_.size() > reservedBodies_) ReserveForBodies();
  if (const int objects = bt_->dynamics.getNumCollisionObjects(); objects > reservedObjects_) {
    // The island search works over every object in the dynamics world; its table gets room to
    // grow, so a wall's bricks joining mid-run do not reallocate it.
    reservedObjects_ = 2 * objects;
    bt_->dynamics.getSimulationIslandManager()->getUnionFind().allocate(reservedObjects_);
  }
  for (Rigidbody* rb : bodies_) rb->PreStep(dt);
  bt_->dynamics.stepSimulation(dt, 0, dt);
  for (Rigidbody* rb : bodies_)
    if (rb->PostStep()) FollowBody(*rb);
  overlapping_.clear();
  FindOverlaps(overlapping_);
  triggers_.Update(overlapping_);
  // Handlers run only now, with Bullet at rest: they may move, switch off or destroy anything.
  triggers_.Deliver();
}

void PhysicsWorld::ReserveForBodies() {
  // Bricks resting in a wall touch a couple of neighbours each, up to four points per touch; a peak
  // past that still grows the buffers as before. (16 a body cost another megabyte of RSS on level 30.)
  constexpr size_t kContactsPerBody = 8;
  reservedBodies_ = bodies_.size();
  const size_t contacts = reservedBodies_ * kContactsPerBody;
  bt_->solver.Reserve(static_cast<int>(reservedBodies_ + 1), static_cast<int>(contacts));
  // Trigger pairs come from the bodies too: the hero in a crowd, bricks over a trigger floor.
  overlapping_.reserve(contacts);
  triggers_.Reserve(contacts);
  GrowPairCache(*bt_->dynamicsBroadphase.getOverlappingPairCache(), static_cast<int>(contacts / 2));
  // Colliders switching to and from triggers (the hero at a wall) queue a sync.
  syncQueue_.reserve(reservedBodies_ + 16);
  syncing_.reserve(reservedBodies_ + 16);
  detaching_.reserve(16);
}

size_t PhysicsWorld::contactPairCount() const {
  return static_cast<size_t>(bt_->dynamicsBroadphase.getOverlappingPairCache()->getNumOverlappingPairs());
}

size_t PhysicsWorld::awakeBodyCount() const {
  size_t awake = 0;
  for (const Rigidbody* rb : bodies_) awake += rb->body_->isActive() ? 1 : 0;
  return awake;
}

void PhysicsWorld::OnRender() {
  ShadowGround* shadows = World::Current().Find<ShadowGround>();
  if (shadows && shadows->wanted()) ShadowProbe::Find(*shadows);
}

void PhysicsWorld::SyncColliders(int layerMask) {
  if (!syncQueue_.empty()) {
    // Swapped with a kept buffer, so both keep their storage; a sync may queue more for next time.
    std::vector<Collider*> queued;
    queued.swap(syncing_);
    queued.swap(syncQueue_);
    for (Collider* c : queued) {
      c->syncQueued_ = false;
      SyncCollider(*c);
    }
    queued.clear();
    if (queued.capacity() > syncing_.capacity()) syncing_.swap(queued);
  }
  for (size_t i = 0; i < watches_.size(); ++i)
    if (watches_[i].transform->changeStamp() != watches_[i].syncedStamp &&
        (layerMask & (1 << colliders_[i]->gameObject()->layer)))
      SyncCollider(*colliders_[i]);
}

void PhysicsWorld::QueueSync(Collider& c) {
  c.syncQueued_ = true;
  syncQueue_.push_back(&c);
}

void PhysicsWorld::FindOverlaps(std::vector<ColliderPair>& out) {
  btDispatcher* dispatcher = bt_->query.getDispatcher();
  // Fresh contacts only: points kept from earlier steps could claim an overlap that has ended.
  for (int i = 0, n = dispatcher->getNumManifolds(); i < n; ++i)
    dispatcher->getManifoldByIndexInternal(i)->clearManifold();
  // Every sensor's box was updated when it moved, so Bullet's pass over all boxes is skipped.
  bt_->query.computeOverlappingPairs();
  dispatcher->dispatchAllCollisionPairs(bt_->queryBroadphase.getOverlappingPairCache(),
                                        bt_->query.getDispatchInfo(), dispatcher);
  for (int i = 0, n = dispatcher->getNumManifolds(); i < n; ++i) {
    const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
    for (int k = 0; k < m->getNumContacts(); ++k)
      if (m->getContactPoint(k).getDistance() <= kTouch) {
        out.push_back({ColliderOf(m->getBody0()), ColliderOf(m->getBody1())});
        break;
      }
  }
}

void PhysicsWorld::AddCollider(Collider& c) {
  c.world_ = this;
  c.transform_ = c.transform();
  c.slot_ = colliders_.size();
  colliders_.push_back(&c);
  watches_.push_back({c.transform_, 0});
  if (!c.sensor_) {
    c.sensor_ = std::make_unique<btCollisionObject>();
    c.sensor_->setUserPointer(&c);
    c.solid_ = std::make_unique<btCollisionObject>();
    c.solid_->setUserPointer(&c);
  }
  c.body_ = nullptr;
  SyncCollider(c);
}

void PhysicsWorld::RemoveCollider(Collider& c) {
  // No exit calls: the phone engine sends none for a collider that stops acting.
  triggers_.Drop(&c);
  Withdraw(c);
  if (Rigidbody* rb = c.body_) {
    std::erase(rb->colliders_, &c);
    c.body_ = nullptr;
    RebuildBody(*rb);
  }
  if (c.syncQueued_) {
    std::erase(syncQueue_, &c);
    c.syncQueued_ = false;
  }
  const size_t slot = c.slot_;
  colliders_[slot] = colliders_.back();
  colliders_[slot]->slot_ = slot;
  colliders_.pop_back();
  watches_[slot] = watches_.back();
  watches_.pop_back();
  c.world_ = nullptr;
}

Rigidbody* PhysicsWorld::FindBody(Collider& c) const {
  if (c.foundAtHierarchy_ == Transform::hierarchyClock && c.foundAtBodies_ == bodiesClock_) return c.foundBody_;
  c.foundAtHierarchy_ = Transform::hierarchyClock;
  c.foundAtBodies_ = bodiesClock_;
  c.foundBody_ = SearchBody(c);
  return c.foundBody_;
}

Rigidbody* PhysicsWorld::SearchBody(const Collider& c) const {
  for (const Transform* t = c.transform_; t; t = t->parent())
    for (const auto& component : t->gameObject()->components())
      if (auto* rb = ComponentCast<Rigidbody>(component.get()); rb && rb->world_ == this) return rb;
  return nullptr;
}

void PhysicsWorld::SyncCollider(Collider& c) {
  Rigidbody* body = FindBody(c);
  const std::unique_ptr<btCollisionShape> retired = c.RefreshShape();  // kept alive until the body lets go
  const bool triggerSwitched = c.isTrigger_ != c.appliedTrigger_;
  // The pair filters and the object kind depend on these, so such changes file the object afresh.
  const bool refile = retired || !c.inWorlds_ || body != c.body_ || triggerSwitched;
  if (refile) Withdraw(c);

  const Vector3 position = c.WorldCenter();
  const Quaternion rotation = c.WorldRotation();
  const btTransform pose = ToBt(position, rotation);
  c.sensor_->setWorldTransform(pose);

  Rigidbody* previous = c.body_;
  if (previous != body) {
    if (previous) {
      std::erase(previous->colliders_, &c);
      RebuildBody(*previous);
    }
    c.body_ = body;
    if (body) body->colliders_.push_back(&c);
  }
  if (body) {
    const Transform* bodyTransform = body->transform();
    const Quaternion inverse = glm::inverse(bodyTransform->rotation());
    const Vector3 offset = inverse * (position - bodyTransform->position());
    const Quaternion turn = glm::normalize(inverse * rotation);
    const bool shifted =
        glm::length(offset - c.bodyOffset_) > 1e-5f || std::fabs(glm::dot(turn, c.bodyTurn_)) < 1 - 1e-6f;
    c.bodyOffset_ = offset;
    c.bodyTurn_ = turn;
    if (previous != body || retired || triggerSwitched || (shifted && !c.isTrigger_)) RebuildBody(*body);
  }
  c.appliedTrigger_ = c.isTrigger_;

  if (refile) {
    Insert(c);
  } else {
    bt_->query.updateSingleAabb(c.sensor_.get());
    if (c.solidInWorld_) {
      c.solid_->setWorldTransform(pose);
      bt_->dynamics.updateSingleAabb(c.solid_.get());
    }
  }
  c.transform_->localToWorldMatrix();
  watches_[c.slot_].syncedStamp = c.transform_->changeStamp();
}

void PhysicsWorld::Insert(Collider& c) {
  const bool moving = c.body_ != nullptr;
  c.sensor_->setCollisionShape(c.shape_.get());
  c.sensor_->setCollisionFlags(moving ? btCollisionObject::CF_KINEMATIC_OBJECT
                                      : btCollisionObject::CF_STATIC_OBJECT);
  // Static colliders sleep, so the query world never revisits them; a pair needs one awake side,
  // and colliders on bodies always are.
  c.sensor_->forceActivationState(moving ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  bt_->query.addCollisionObject(c.sensor_.get(), kAllGroups, kAllGroups);
  c.inWorlds_ = true;
  if (!moving && !c.isTrigger_) {
    c.solid_->setCollisionShape(c.shape_.get());
    c.solid_->setWorldTransform(c.sensor_->getWorldTransform());
    c.solid_->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    c.solid_->forceActivationState(ISLAND_SLEEPING);
    bt_->dynamics.addCollisionObject(c.solid_.get(), kStaticGroup, kAllGroups);
    c.solidInWorld_ = true;
  }
}

void PhysicsWorld::Withdraw(Collider& c) {
  if (c.inWorlds_) {
    bt_->query.removeCollisionObject(c.sensor_.get());
    c.inWorlds_ = false;
  }
  if (c.solidInWorld_) {
    bt_->dynamics.removeCollisionObject(c.solid_.get());
    c.solidInWorld_ = false;
  }
}

void PhysicsWorld::AddBody(Rigidbody& rb) {
  rb.world_ = this;
  ++bodiesClock_;
  rb.slot_ = bodies_.size();
  bodies_.push_back(&rb);
  if (!rb.body_) {
    rb.compound_ = std::make_unique<btCompoundShape>();
    btRigidBody::btRigidBodyConstructionInfo info(rb.mass_, nullptr, &bt_->emptyShape);
    rb.body_ = std::make_unique<btRigidBody>(info);
    rb.body_->setUserPointer(&rb);
  }
  Transform* t = rb.transform();
  if (rb.placement_.watched() != t) rb.placement_.Watch(t);
  const btTransform pose = ToBt(t->position(), t->rotation());
  rb.body_->setWorldTransform(pose);
  rb.body_->setInterpolationWorldTransform(pose);
  rb.placement_.Read();
  rb.appliedKinematic_ = rb.isKinematic_;
  rb.configDirty_ = false;
  rb.wasAwake_ = true;
  // Colliders on this object and below now move with it, unless a closer body claims them.
  for (Collider* c : rb.gameObject()->GetComponentsInChildren<Collider>())
    if (c->world_ == this) SyncCollider(*c);
  RebuildBody(rb);
  if (!rb.isKinematic_) {
    rb.body_->setLinearVelocity(ToBt(rb.velocity_) * rb.body_->getLinearFactor());
    rb.body_->setAngularVelocity(ToBt(rb.angularVelocity_) * rb.body_->getAngularFactor());
  }
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
  if (rb.inWorld_) {
    bt_->dynamics.removeRigidBody(rb.body_.get());
    rb.inWorld_ = false;
  }
  rb.velocity_ = FromBt(rb.body_->getLinearVelocity());
  rb.angularVelocity_ = FromBt(rb.body_->getAngularVelocity());
  const size_t slot = rb.slot_;
  bodies_[slot] = bodies_.back();
  bodies_[slot]->slot_ = slot;
  bodies_.pop_back();
  rb.world_ = nullptr;
  ++bodiesClock_;
  // Its colliders become static, or join a body further up. The list is copied into a kept buffer
  // (a brick leaving mid-run allocates nothing); a removal nested in a sync gets one of its own.
  std::vector<Collider*> attached;
  attached.swap(detaching_);
  attached.assign(rb.colliders_.begin(), rb.colliders_.end());
  for (Collider* c : attached) SyncCollider(*c);
  rb.colliders_.clear();
  attached.clear();
  if (attached.capacity() > detaching_.capacity()) detaching_.swap(attached);
}

void PhysicsWorld::RebuildBody(Rigidbody& rb) {
  if (rb.world_ != this) return;
  btRigidBody* body = rb.body_.get();
  if (rb.inWorld_) bt_->dynamics.removeRigidBody(body);
  btCompoundShape& compound = *rb.compound_;
  while (compound.getNumChildShapes() > 0) compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
  const Collider* only = nullptr;
  for (const Collider* c : rb.colliders_)
    if (!c->isTrigger_ && c->shape_) {
      compound.addChildShape(ToBt(c->bodyOffset_, c->bodyTurn_), c->shape_.get());
      only = c;
    }
  const bool solid = compound.getNumChildShapes() > 0;
  // One solid collider placed exactly on the body (a brick) is used as it is: box against box
  // skips the compound's own pair search per contact, the dearest part of a falling wall.
  const bool bare = compound.getNumChildShapes() == 1 && only->bodyOffset_ == Vector3(0, 0, 0) &&
                    only->bodyTurn_ == Quaternion(1, 0, 0, 0);
  btCollisionShape* shape = bare ? only->shape_.get() : &compound;
  body->setCollisionShape(solid ? shape : &bt_->emptyShape);
  rb.ApplyConfig();
  // A body without a solid collider is still simulated but touches nothing.
  bt_->dynamics.addRigidBody(body, kBodyGroup, solid ? kAllGroups : 0);
  rb.inWorld_ = true;
}

void PhysicsWorld::FollowBody(Rigidbody& rb) {
  const btTransform& pose = rb.body_->getWorldTransform();
  for (Collider* c : rb.colliders_) {
    if (!c->inWorlds_) continue;
    c->sensor_->setWorldTransform(pose * ToBt(c->bodyOffset_, c->bodyTurn_));
    bt_->query.updateSingleAabb(c->sensor_.get());
    c->transform_->localToWorldMatrix();  // a stamp is taken with the matrix read (see Transform)
    watches_[c->slot_].syncedStamp = c->transform_->changeStamp();
  }
}

}  // namespace engine
