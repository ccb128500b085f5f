#include "app/autopilot/Lookout.h"

#include <algorithm>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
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
  for (Collider* collider : FindObjectsOfType<Collider>()) {
    if (!collider->isLive()) continue;
    std::optional<ThingKind> kind = KindOf(collider->tag());
    if (!kind) continue;
    const Bounds box = collider->bounds();
    auto [it, fresh] = watched_.try_emplace(collider->GetInstanceID());
    Thing& thing = it->second.thing;
    if (fresh) {
      it->second.collider = collider;
      thing = {*kind, box.min().x, box.max().x, box.min().z, box.max().z, ""};
    } else {
      thing.minX = std::min(thing.minX, box.min().x);
      thing.maxX = std::max(thing.maxX, box.max().x);
      thing.minZ = std::min(thing.minZ, box.min().z);
      thing.maxZ = std::max(thing.maxZ, box.max().z);
    }
    thing.color = ColorOf(*kind, collider);  // a partner takes its colour on its first frames
  }
}

std::vector<Thing> Lookout::Between(float fromZ, float toZ) const {
  std::vector<Thing> out;
  for (const auto& [id, w] : watched_)
    if (w.collider && w.collider->isLive() && w.thing.maxZ >= fromZ && w.thing.minZ <= toZ) out.push_back(w.thing);
  std::sort(out.begin(), out.end(), [](const Thing& a, const Thing& b) { return a.minZ < b.minZ; });
  return out;
}

void Lookout::Forget() { watched_.clear(); }
