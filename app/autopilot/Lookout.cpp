#include "app/autopilot/Lookout.h"

#include <algorithm>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/level/ColorPoint.h"
#include "game/level/Enemy.h"

using namespace engine;

namespace {

std::optional<ThingKind> KindOf(const std::string& tag) {
  if (tag == "Enemy") return ThingKind::Partner;
  if (tag == "ColorPoint") return ThingKind::Gate;
  if (tag == "Diamond") return ThingKind::Diamond;
  if (tag == "Obstacles") return ThingKind::Hazard;
  if (tag == "Lava") return ThingKind::Lava;
  if (tag == "brick") return ThingKind::Brick;
  if (tag == "Button") return ThingKind::Button;
  return std::nullopt;
}

// The component a partner's or gate's colour is read from, if its object has one.
Component* ColorSourceOf(ThingKind kind, Collider* collider) {
  if (kind == ThingKind::Partner) return collider->GetComponent<Enemy>();
  if (kind == ThingKind::Gate) return collider->GetComponent<ColorPoint>();
  return nullptr;
}

const std::string& ColorOf(ThingKind kind, const Component* source) {
  static const std::string none;
  if (!source) return none;
  return kind == ThingKind::Partner ? static_cast<const Enemy*>(source)->myColorName
                                    : static_cast<const ColorPoint*>(source)->myColor;
}

}  // namespace

const std::vector<Lookout::Watched*>& Lookout::InTableOrder() {
  if (orderStale_) {
    order_.clear();
    for (auto& [id, w] : watched_) order_.push_back(&w);
    orderStale_ = false;
  }
  return order_;
}

void Lookout::Observe() {
  auto gone = [](const Watched& w) { return !w.collider || !w.collider->isLive(); };
  const std::vector<Watched*>& known = InTableOrder();
  if (std::any_of(known.begin(), known.end(), [&](const Watched* w) { return gone(*w); })) {
    std::erase_if(watched_, [&](const auto& entry) { return gone(entry.second); });
    orderStale_ = true;
  }
  // What is already known is looked at again every time (moving hazards show their sweep); the
  // whole scene only now and then, for what has come into view since.
  // The physics world's list of live colliders is the scene's colliders on active objects, so it
  // stands in for a walk over every object; sorted into creation order (object, then component),
  // the new ones are taken in the order such a walk would find them.
  if (observations_++ % 20 == 0)
    if (auto* physics = World::Current().Find<PhysicsWorld>()) {
      found_.clear();
      for (Collider* collider : physics->colliders())
        if (collider->isLive() && KindOf(collider->tag()) && !watched_.count(collider->GetInstanceID()))
          found_.push_back(collider);
      std::sort(found_.begin(), found_.end(), [](const Collider* a, const Collider* b) {
        const uint64_t ga = a->gameObject()->GetInstanceID(), gb = b->gameObject()->GetInstanceID();
        return ga != gb ? ga < gb : a->GetInstanceID() < b->GetInstanceID();
      });
      for (Collider* collider : found_) Watch(collider);
    }
  for (Watched* w : InTableOrder()) Update(*w);
}

void Lookout::Watch(Collider* collider) {
  const Bounds box = collider->bounds();
  Watched& w = watched_[collider->GetInstanceID()];
  orderStale_ = true;
  w.collider = collider;
  w.thing = {*KindOf(collider->tag()), box.min().x, box.max().x, box.min().z, box.max().z, ""};
  w.placed = true;
  w.placedStamp = collider->transform()->changeStamp();
  w.placedHierarchy = Transform::hierarchyClock;
}

void Lookout::Update(Watched& w) {
  Collider* collider = w.collider.get();
  Thing& thing = w.thing;
  // Most of the track stands still: a box already taken in is looked at again only after a move.
  const Transform* placement = collider->transform();
  if (!w.placed || placement->changeStamp() != w.placedStamp || Transform::hierarchyClock != w.placedHierarchy) {
    const Bounds box = collider->bounds();
    w.placed = true;
    w.placedStamp = placement->changeStamp();  // right after the read, as the stamp asks
    w.placedHierarchy = Transform::hierarchyClock;
    thing.minX = std::min(thing.minX, box.min().x);
    thing.maxX = std::max(thing.maxX, box.max().x);
    thing.minZ = std::min(thing.minZ, box.min().z);
    thing.maxZ = std::max(thing.maxZ, box.max().z);
  }
  if (thing.kind != ThingKind::Partner && thing.kind != ThingKind::Gate) return;
  if (!w.colorSource) w.colorSource = ColorSourceOf(thing.kind, collider);
  // A partner takes its colour on its first frames.
  if (const std::string& color = ColorOf(thing.kind, w.colorSource.get()); thing.color != color) thing.color = color;
}

const std::vector<Thing>& Lookout::Between(float fromZ, float toZ) {
  between_.clear();
  // The stretch first: it is in the entry itself, while asking after the collider reaches elsewhere.
  for (const Watched* w : InTableOrder())
    if (w->thing.maxZ >= fromZ && w->thing.minZ <= toZ && w->collider && w->collider->isLive())
      between_.push_back(w->thing);
  std::sort(between_.begin(), between_.end(), [](const Thing& a, const Thing& b) { return a.minZ < b.minZ; });
  return between_;
}

void Lookout::Forget() {
  watched_.clear();
  order_.clear();
  orderStale_ = false;
  observations_ = 0;
}
