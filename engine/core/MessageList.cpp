#include "engine/core/MessageList.h"

#include "engine/core/Behaviour.h"

namespace engine {

bool MessageList::RunsBefore(const Behaviour* a, const Behaviour* b) {
  const int oa = a->DefaultExecutionOrder(), ob = b->DefaultExecutionOrder();
  return oa != ob ? oa < ob : a->GetInstanceID() < b->GetInstanceID();
}

void MessageList::Insert(Behaviour* b) {
  items_.insert(std::upper_bound(items_.begin(), items_.end(), b, RunsBefore), b);
  stale_ = true;
}

size_t MessageList::runCount() {
  if (stale_) Rebuild();
  return runs_.size();
}

void MessageList::Rebuild() {
  stale_ = false;
  runs_.clear();
  for (size_t i = 0; i < items_.size(); ++i) {
    const RunCall call = items_[i]->calls_->run[message_];
    if (!runs_.empty() && runs_.back().call == call)
      ++runs_.back().count;
    else
      runs_.push_back({call, static_cast<uint32_t>(i), 1});
  }
}

void MessageList::Walk() {
  if (stale_) Rebuild();
  // Behaviours that join wait for the next frame and leavers go at the frame's end, so neither
  // the list nor its runs change while we walk them.
  Behaviour::emptyMessageReached = false;
  Behaviour* const* items = items_.data();
  const Run* runs = runs_.data();
  for (size_t r = 0, n = runs_.size(); r < n; ++r) runs[r].call(items + runs[r].begin, runs[r].count);
  if (Behaviour::emptyMessageReached) {
    const unsigned bit = 1u << message_;
    EraseIf([bit](const Behaviour* b) { return (b->emptyMessages_ & bit) != 0; });
  }
}

}  // namespace engine
