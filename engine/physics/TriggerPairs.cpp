#include "engine/physics/TriggerPairs.h"

#include <algorithm>
#include <tuple>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void TriggerPairs::Update(std::vector<ColliderPair>& overlapping) {
  for (auto& p : overlapping)
    if (p.a->GetInstanceID() > p.b->GetInstanceID()) std::swap(p.a, p.b);
  auto key = [](const ColliderPair& p) {
    return std::make_tuple(p.a->GetInstanceID(), p.b->GetInstanceID());
  };
  std::sort(overlapping.begin(), overlapping.end(),
            [&](const ColliderPair& x, const ColliderPair& y) { return key(x) < key(y); });
  overlapping.erase(
      std::unique(overlapping.begin(), overlapping.end(),
                  [&](const ColliderPair& x, const ColliderPair& y) { return key(x) == key(y); }),
      overlapping.end());

  // The buffers are members, kept at their working size, so a steady step allocates nothing.
  next_.clear();
  calls_.clear();
  stays_.clear();
  exits_.clear();
  size_t i = 0, j = 0;
  while (i < pairs_.size() || j < overlapping.size()) {
    const bool hasOld = i < pairs_.size(), hasNew = j < overlapping.size();
    auto oldKey = hasOld ? std::make_tuple(pairs_[i].idA, pairs_[i].idB) : std::tuple<uint64_t, uint64_t>{};
    auto newKey = hasNew ? key(overlapping[j]) : std::tuple<uint64_t, uint64_t>{};
    if (hasOld && (!hasNew || oldKey < newKey)) {
      exits_.push_back({Phase::Exit, pairs_[i].a, pairs_[i].b});
      ++i;
      continue;
    }
    const ColliderPair& p = overlapping[j];
    Pair kept{Ref<Collider>(p.a), Ref<Collider>(p.b), p.a, p.b, p.a->GetInstanceID(), p.b->GetInstanceID()};
    if (hasOld && oldKey == newKey) {
      stays_.push_back({Phase::Stay, kept.a, kept.b});
      ++i;
    } else {
      calls_.push_back({Phase::Enter, kept.a, kept.b});
    }
    next_.push_back(std::move(kept));
    ++j;
  }
  pairs_.swap(next_);
  next_.clear();
  calls_.insert(calls_.end(), stays_.begin(), stays_.end());
  calls_.insert(calls_.end(), exits_.begin(), exits_.end());
  stays_.clear();
  exits_.clear();
}

void TriggerPairs::Reserve(size_t pairs) {
  pairs_.reserve(pairs);
  next_.reserve(pairs);
  // A pair makes a call of each kind at most once per step.
  calls_.reserve(pairs);
  stays_.reserve(pairs);
  exits_.reserve(pairs);
  delivering_.reserve(pairs);
}

void TriggerPairs::Drop(const Collider* collider) {
  std::erase_if(pairs_, [&](const Pair& p) { return p.rawA == collider || p.rawB == collider; });
}

void TriggerPairs::Deliver() {
  delivering_.swap(calls_);
  calls_.clear();
  for (const Call& call : delivering_) {
    Send(call.phase, call.a, call.b);
    Send(call.phase, call.b, call.a);
  }
  delivering_.clear();
}

// A collider acts while it is live; a handler earlier in the batch may have switched it off,
// deactivated its object or destroyed it, and then the rest of the batch skips it.
static bool Acting(const Ref<Collider>& c) { return c && c->isLive(); }

void TriggerPairs::Collect(GameObject* go, std::vector<Ref<Behaviour>>& out) {
  for (const auto& component : go->components())
    if (auto* b = ComponentCast<Behaviour>(component.get()); b && b->isLive()) out.emplace_back(b);
}

void TriggerPairs::Send(Phase phase, const Ref<Collider>& self, const Ref<Collider>& other) {
  if (!Acting(self) || !Acting(other)) return;
  // The collider's own object hears of it, and so does its rigid body's object when that is a parent.
  // A handler that starts another delivery gets a list of its own; the outer one keeps its storage.
  std::vector<Ref<Behaviour>> receivers;
  receivers.swap(receivers_);
  receivers.clear();
  Collect(self->gameObject(), receivers);
  if (Rigidbody* body = self->attachedRigidbody(); body && body->gameObject() != self->gameObject())
    Collect(body->gameObject(), receivers);
  for (const Ref<Behaviour>& receiver : receivers) {
    if (!Acting(self) || !Acting(other)) break;
    Behaviour* b = receiver.get();
    if (!b || !b->isLive()) continue;
    switch (phase) {
      case Phase::Enter:
        b->OnTriggerEnter(other.get());
        break;
      case Phase::Stay:
        b->OnTriggerStay(other.get());
        break;
      case Phase::Exit:
        b->OnTriggerExit(other.get());
        break;
    }
  }
  receivers.clear();
  if (receivers.capacity() > receivers_.capacity()) receivers_.swap(receivers);
}

}  // namespace engine
