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

// Runs of one type go to that type's own function. A lone behaviour between others of other types
// gains nothing from a call of its own: lone ones side by side share one run of virtual calls, so
// runCount counts those stretches too.
void MessageList::Rebuild() {
  stale_ = false;
  runs_.clear();
  const RunCall shared = Behaviour::kVirtualRuns.run[message_];
  const size_t n = items_.size();
  for (size_t i = 0; i < n;) {
    RunCall call = items_[i]->calls_->run[message_];
    size_t end = i + 1;
    while (end < n && items_[end]->calls_->run[message_] == call) ++end;
    if (end - i == 1) call = shared;
    if (!runs_.empty() && runs_.back().call == call)
      runs_.back().count += static_cast<uint32_t>(end - i);
    else
      runs_.push_back({call, static_cast<uint32_t>(i), static_cast<uint32_t>(end - i)});
    i = end;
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
