#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"

namespace engine {

class Behaviour;

enum class CoroutineWait { None, Seconds, Realtime, Frame, Until, While, Other };

struct CoroutineState : std::enable_shared_from_this<CoroutineState> {
  Ref<Behaviour> owner;
  std::string name;  // set when started by name, so StopCoroutine(name) finds it
  Coroutine::Handle handle;
  CoroutineWait wait = CoroutineWait::None;
  double resumeAt = 0;
  uint64_t frame = 0;
  std::function<bool()> condition;
  CoroutineHandle other;
  std::vector<std::weak_ptr<CoroutineState>> waiters;
  bool running = false;
  bool done = false;
  bool stopped = false;
};

// Runs every started sequence once per frame, after Update; a sequence dies with its owner,
// when its owner's object is deactivated, and when stopped.
class CoroutineScheduler {
 public:
  ~CoroutineScheduler();

  CoroutineHandle Start(Behaviour* owner, Coroutine coroutine, const std::string& name = {});
  void Stop(const CoroutineHandle& handle);
  void StopByName(const Behaviour* owner, const std::string& name);
  void StopAll(const Behaviour* owner);
  void Tick();
  size_t RunningCount() const;
  void Clear();

  // The sequence being resumed right now; the awaitables record their waits on it.
  static CoroutineState* Current(Coroutine::Handle h) { return h.promise().state; }

 private:
  bool Ready(const CoroutineState& s) const;
  void Resume(CoroutineState& s);
  void Finish(CoroutineState& s);
  void Kill(CoroutineState& s);
  void Sweep();

  std::vector<CoroutineHandle> running_;
};

}  // namespace engine
