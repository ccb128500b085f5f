/*
 * Links a collider component to the physics world and keeps its Bullet shape matched to size and
 * scale. Going live registers it, going dormant or being destroyed removes it. While registered,
 * setters only change fields and queue a sync, so Bullet's objects are not touched in the middle
 * of a change.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BulletBridge.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider::Collider() = default;

Collider::~Collider() {
  if (world_) world_->RemoveCollider(*this);
}

void Collider::SetIsTrigger(bool value) {
  if (isTrigger_ == value) return;
  isTrigger_ = value;
  RequestSync();
}

void Collider::SetCenter(const Vector3& value) {
  center_ = value;
  RequestSync();
}

void Collider::MarkShapeDirty() {
  shapeDirty_ = true;
  RequestSync();
}

// Without a world there is nothing to update, and while a sync is already queued further changes
// need no second entry.
void Collider::RequestSync() {
  if (world_ && !syncQueued_) world_->QueueSync(*this);
}

Vector3 Collider::WorldCenter() const { return transform()->TransformPoint(LocalCenter()); }
Quaternion Collider::WorldRotation() const { return transform()->rotation(); }

static Vector3 AbsoluteScale(const Transform* t) { return glm::abs(t->lossyScale()); }

// Returns null when the shape still fits, but also when the first shape is built, since there was
// none to replace.
std::unique_ptr<btCollisionShape> Collider::RefreshShape() {
  Vector3 scale = AbsoluteScale(transform());
  if (shape_ && !shapeDirty_ && scale == shapeScale_) return nullptr;
  auto replaced = std::move(shape_);
  shape_ = BuildShape(scale);
  shapeScale_ = scale;
  shapeDirty_ = false;
  return replaced;
}

Bounds Collider::bounds() const {
  Vector3 scale = AbsoluteScale(transform());
  std::unique_ptr<btCollisionShape> fresh;
  const btCollisionShape* shape = shape_.get();
  // A const call cannot replace shape_, so a stale shape is left in place and a temporary one is
  // measured; fresh keeps it alive until getAabb is done.
  if (!shape || shapeDirty_ || scale != shapeScale_) {
    fresh = BuildShape(scale);
    shape = fresh.get();
  }
  btVector3 lo, hi;
  shape->getAabb(ToBt(WorldCenter(), WorldRotation()), lo, hi);
  return Bounds::FromMinMax(FromBt(lo), FromBt(hi));
}

void Collider::EngineBecameLive() { World::Current().Get<PhysicsWorld>().AddCollider(*this); }

void Collider::EngineBecameDormant() {
  // Switched off, deactivated or destroyed: it leaves its trigger pairs without exit calls.
  if (world_) world_->RemoveCollider(*this);
}

}  // namespace engine
