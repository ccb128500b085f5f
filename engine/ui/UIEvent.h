#pragma once
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

// A list of parameterless listeners, as a button's click, pointer-down and pointer-up events hold.
// A listener may be bound to an owner; it is skipped, and dropped, once that owner is destroyed, so a
// long-lived button never calls into a component of a scene that is gone.
class UIEvent {
 public:
  void AddListener(std::function<void()> call);
  void AddListener(Object* owner, std::function<void()> call);
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

  // Calls the listeners in the order added. Listeners added or removed meanwhile take effect from
  // the next call.
  void Invoke();

 private:
  struct Listener {
    std::function<void()> call;
    Ref<Object> owner;
    bool owned = false;
  };
  std::vector<Listener> listeners_;
};

}  // namespace engine
