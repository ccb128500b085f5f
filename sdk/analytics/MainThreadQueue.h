#pragma once
#include <functional>
#include <mutex>
#include <vector>

#include "engine/core/Subsystem.h"

// Tests reach the hooks below through their friend TestAccess (tests/support), not through this API.
struct TestAccess;

namespace sdk {

// Hands work from SDK worker threads to the engine's main thread. Any thread may Post; the pump
// subsystem of the current world runs what is waiting at the start of every frame, paused or not.
class MainThreadQueue {
 public:
  static void Post(std::function<void()> work);
  // Runs everything posted so far, on the calling (main) thread; what it posts waits for the next run.
  static void RunPending();
  // Makes sure the current world pumps the queue.
  static void EnsurePump();
  static size_t PendingCount();

 private:
  friend struct ::TestAccess;
  // Forgets what is waiting, so nothing of a finished test runs in the next one.
  static void DiscardPending();

  static std::mutex& Mutex();
  static std::vector<std::function<void()>>& Queue();
};

// The world's pump of the main-thread queue.
class MainThreadPump : public engine::Subsystem {
 public:
  static constexpr engine::SubsystemOrder kFrameOrder = engine::SubsystemOrder::ServicePump;
  void OnInput() override { MainThreadQueue::RunPending(); }
};

}  // namespace sdk
