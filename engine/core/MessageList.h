#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Behaviour;

// The behaviours one per-frame message goes to, in the order they get it: execution order, then
// creation. Neighbours of one script type form a run, and a run is called through one function of
// that type that calls its method directly in a loop, so a walk costs one indirect call per run
// instead of a virtual call per behaviour. The runs are worked out again only when the list
// changes, never in a frame where it stays the same.
class MessageList {
 public:
  // Calls the message on each of `count` behaviours that is live and started.
  using RunCall = void (*)(Behaviour* const* items, size_t count);
  // The per-frame messages, in the order a frame sends them.
  static constexpr unsigned kFixedUpdate = 0, kUpdate = 1, kLateUpdate = 2;

  explicit MessageList(unsigned message) : message_(message) {}

  // The order of every per-frame call and of Start: lower execution order first, then creation.
  static bool RunsBefore(const Behaviour* a, const Behaviour* b);

  // In its place by execution order, then creation (after every equal one).
  void Insert(Behaviour* b);
  // Takes out what `drop` holds for, calling it once for each behaviour.
  template <class Pred>
  size_t EraseIf(Pred&& drop) {
    const size_t erased = std::erase_if(items_, drop);
    if (erased) stale_ = true;
    return erased;
  }
  // Calls the message on the behaviours listed now; those a script changes during the walk are
  // read as they are when their turn comes. Who reaches the message's empty base version leaves.
  void Walk();

  size_t size() const { return items_.size(); }
  Behaviour* operator[](size_t i) const { return items_[i]; }
  // How many calls a walk makes (one per run of neighbours of one type).
  size_t runCount();

 private:
  struct Run {
    RunCall call;
    uint32_t begin;
    uint32_t count;
  };
  void Rebuild();

  std::vector<Behaviour*> items_;
  std::vector<Run> runs_;  // kept between rebuilds, so a steady list never allocates
  unsigned message_;
  bool stale_ = false;
};

}  // namespace engine
