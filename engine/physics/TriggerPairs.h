#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Behaviour;
class Collider;
class GameObject;

// Two colliders whose shapes overlap after a fixed step.
struct ColliderPair {
  Collider* a;
  Collider* b;
};

// The trigger pairs that overlapped at the last fixed step, and the calls a new step's overlaps
// make of them: OnTriggerEnter for a pair that starts to overlap, OnTriggerStay on every later step
// while it does, OnTriggerExit when it stops. Calls are queued during the step and delivered after
// it, so handlers never run while Bullet is mid-step.
class TriggerPairs {
 public:
  // Compares this step's overlapping pairs with the last step's and queues the calls: all enter
  // calls, then stay, then exit, each in the order the colliders were created.
  void Update(std::vector<ColliderPair>& overlapping);  // sorts and dedups `overlapping` in place
  // Calls both sides' behaviours, each with the other collider.
  void Deliver();
  // Forgets a collider that stopped acting, without exit calls: the phone engine sends none for a
  // collider switched off, deactivated or destroyed.
  void Drop(const Collider* collider);
  // Room for `pairs` pairs in every buffer, so the steps up to that many allocate nothing.
  void Reserve(size_t pairs);

  size_t size() const { return pairs_.size(); }
  bool empty() const { return pairs_.empty() && calls_.empty(); }

 private:
  enum class Phase { Enter, Stay, Exit };
  struct Pair {
    Ref<Collider> a, b;
    const Collider* rawA;
    const Collider* rawB;
    uint64_t idA, idB;
  };
  struct Call {
    Phase phase;
    Ref<Collider> a, b;
  };

  void Send(Phase phase, const Ref<Collider>& self, const Ref<Collider>& other);
  static void Collect(GameObject* go, std::vector<Ref<Behaviour>>& out);

  std::vector<Pair> pairs_;  // sorted by (idA, idB), idA < idB
  std::vector<Call> calls_;
  // Working buffers, kept between steps.
  std::vector<Pair> next_;
  std::vector<Call> stays_, exits_, delivering_;
  std::vector<Ref<Behaviour>> receivers_;
};

}  // namespace engine
