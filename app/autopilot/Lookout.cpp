#include "app/autopilot/Lookout.h"

#include <algorithm>
#include <optional>

#include "engine/core/GameObject.h"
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

std::string ColorOf(ThingKind kind, Collider* collider) {
  if (kind == ThingKind::Partner)
    if (auto* partner = collider->GetComponent<Enemy>()) return partner->myColorName;
  if (kind == ThingKind::Gate)
    if (auto* gate = collider->GetComponent<ColorPoint>()) return gate->myColor;
  return "";
}

}  // namespace

void Lookout::Observe() {
  for (auto it = watched_.begin(); it != watched_.end();)
    it = it->second.collider && it->second.collider->isLive() ? std::next(it) : watched_.erase(it);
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
  for (auto& [id, w] : watched_) Update(w);
}

void Lookout::Watch(Collider* collider) {
  const Bounds box = collider->bounds();
  Watched& w = watched_[collider->GetInstanceID()];
  w.collider = collider;
  w.thing = {*KindOf(collider->tag()), box.min().x, box.max().x, box.min().z, box.max().z, ""};
}

void Lookout::Update(Watched& w) {
  Collider* collider = w.collider.get();
  const Bounds box = collider->bounds();
  Thing& thing = w.thing;
  thing.minX = std::min(thing.minX, box.min().x);
  thing.maxX = std::max(thing.maxX, box.max().x);
  thing.minZ = std::min(thing.minZ, box.min().z);
  thing.maxZ = std::max(thing.maxZ, box.max().z);
  thing.color = ColorOf(thing.kind, collider);  // a partner takes its colour on its first frames
}

std::vector<Thing> Lookout::Between(float fromZ, float toZ) const {
  std::vector<Thing> out;
  for (const auto& [id, w] : watched_)
    if (w.collider && w.collider->isLive() && w.thing.maxZ >= fromZ && w.thing.minZ <= toZ) out.push_back(w.thing);
  std::sort(out.begin(), out.end(), [](const Thing& a, const Thing& b) { return a.minZ < b.minZ; });
  return out;
}

void Lookout::Forget() {
  watched_.clear();
  observations_ = 0;
}
