/*
 * Keeps one process-wide list of functions behind a mutex; Post adds to it and RunPending empties
 * it in posting order.
 */
#include "sdk/analytics/MainThreadQueue.h"

#include <utility>

#include "engine/core/World.h"

namespace sdk {

std::mutex& MainThreadQueue::Mutex() {
  static std::mutex mutex;
  return mutex;
}

std::vector<std::function<void()>>& MainThreadQueue::Queue() {
  static std::vector<std::function<void()>> queue;
  return queue;
}

void MainThreadQueue::Post(std::function<void()> work) {
  std::lock_guard<std::mutex> lock(Mutex());
  Queue().push_back(std::move(work));
}

void MainThreadQueue::RunPending() {
  std::vector<std::function<void()>> due;
  {
    std::lock_guard<std::mutex> lock(Mutex());
    due.swap(Queue());
  }
  // Run without the lock, so the work may call Post itself without deadlocking.
  for (auto& work : due) work();
}

void MainThreadQueue::EnsurePump() {
  // With no current world this does nothing, and posted work stays in the queue until something
  // runs it.
  if (engine::World::HasCurrent()) engine::World::Current().Get<MainThreadPump>();
}

size_t MainThreadQueue::PendingCount() {
  std::lock_guard<std::mutex> lock(Mutex());
  return Queue().size();
}

void MainThreadQueue::DiscardPending() {
  std::vector<std::function<void()>> dropped;
  {
    std::lock_guard<std::mutex> lock(Mutex());
    dropped.swap(Queue());
  }
}

}  // namespace sdk
