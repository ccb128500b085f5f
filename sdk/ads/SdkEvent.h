#pragma once
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace sdk {

// An SDK callback list. A listener bound to an owner is skipped, and dropped, once that owner is
// destroyed, so an SDK event never calls into a component of a scene that is gone.
template <class... Args>
class SdkEvent {
 public:
  using Call = std::function<void(const Args&...)>;

  void Subscribe(engine::Object* owner, Call call) { listeners_.push_back({std::move(call), owner, owner != nullptr}); }
  void Subscribe(Call call) { Subscribe(nullptr, std::move(call)); }
  void Clear() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

  // Calls the live listeners in the order added; ones added meanwhile wait for the next raise.
  void Raise(const Args&... args) {
    std::erase_if(listeners_, [](const Listener& l) { return l.owned && !l.owner; });
    auto listeners = listeners_;
    for (const Listener& l : listeners)
      if (!l.owned || l.owner) l.call(args...);
  }

 private:
  struct Listener {
    Call call;
    engine::Ref<engine::Object> owner;
    bool owned = false;
  };
  std::vector<Listener> listeners_;
};

}  // namespace sdk
