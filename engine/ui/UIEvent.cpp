/*
 * Keeps callbacks, with or without an owner, and runs them from a snapshot.
 */
#include "engine/ui/UIEvent.h"

#include <algorithm>

namespace engine {

void UIEvent::AddListener(std::function<void()> call) {
  if (call) listeners_.push_back({std::move(call), nullptr, false});
}

void UIEvent::AddListener(Object* owner, std::function<void()> call) {
  if (call && owner) listeners_.push_back({std::move(call), Ref<Object>(owner), true});
}

void UIEvent::Invoke() {
  std::erase_if(listeners_, [](const Listener& l) { return l.owned && !l.owner; });
  auto calls = listeners_;
  // Owners are tested again here, since an earlier call may have destroyed a later listener's
  // owner.
  for (auto& l : calls)
    if (!l.owned || l.owner) l.call();
}

}  // namespace engine
