#pragma once
#include <algorithm>
#include <vector>

#include "game/core/Listener.h"

namespace Orlek {

// A parameterless event that holds each listener at most once.
class AdEvent {
 public:
  void Add(const Listener& listener) {
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
      listeners_.push_back(listener);
  }
  void Remove(const Listener& listener) {
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it != listeners_.end()) listeners_.erase(it);
  }
  void Invoke() const {
    const std::vector<Listener> copy = listeners_;  // a listener may unsubscribe itself
    for (const Listener& l : copy) l.Invoke();
  }
  size_t size() const { return listeners_.size(); }
  void Clear() { listeners_.clear(); }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace Orlek
