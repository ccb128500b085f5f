#include "engine/core/CoroutineScheduler.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/BlockPool.h"
#include "engine/core/Time.h"

namespace engine {

// A wait that is a whole number of frames ends on that frame, not one late through rounding.
static constexpr double kTimeEpsilon = 1e-6;

CoroutineScheduler::~CoroutineScheduler() { Clear(); }

void CoroutineScheduler::Clear() {
  auto all = running_;
  for (auto& s : all) s->stopped = true;
  for (auto& s : all) Kill(*s);
  running_.clear();
}

CoroutineHandle CoroutineScheduler::Start(Behaviour* owner, Coroutine coroutine, const std::string& name) {
  Coroutine::Handle handle = coroutine.Release();
  if (!handle) return nullptr;
  auto state = std::allocate_shared<CoroutineState>(PoolAllocator<CoroutineState>());
  state->owner = owner;
  state->name = name;
  state->handle = handle;
  handle.promise().state = state.get();
  running_.push_back(state);
  Resume(*state);
  return state;
}

bool CoroutineScheduler::Ready(const CoroutineState& s) const {
  switch (s.wait) {
    case CoroutineWait::None: return true;
    case CoroutineWait::Seconds: return Time::timeAsDouble >= s.resumeAt - kTimeEpsilon;
    case CoroutineWait::Realtime: return Time::unscaledTimeAsDouble >= s.resumeAt - kTimeEpsilon;
    case CoroutineWait::Frame: return Time::frameCount > s.frame;
    case CoroutineWait::Until: return s.condition();
    case CoroutineWait::While: return !s.condition();
    case CoroutineWait::Other: return !s.other || s.other->done;
  }
  return true;
}

void CoroutineScheduler::Resume(CoroutineState& s) {
  auto keep = s.shared_from_this();  // the sequence may stop itself while it runs
  s.wait = CoroutineWait::None;
  s.condition = nullptr;
  s.other = nullptr;
  s.running = true;
  s.handle.resume();
  s.running = false;
  if (s.stopped)
    Kill(s);
  else if (s.handle.done())
    Finish(s);
}

void CoroutineScheduler::Finish(CoroutineState& s) {
  s.done = true;
  if (s.handle) s.handle.destroy();
  s.handle = {};
  auto waiters = std::move(s.waiters);
  for (auto& weak : waiters) {
    auto w = weak.lock();
    if (w && !w->done && !w->stopped && !w->running && w->wait == CoroutineWait::Other && w->other.get() == &s)
      Resume(*w);
  }
}

void CoroutineScheduler::Kill(CoroutineState& s) {
  s.stopped = true;
  if (s.running || s.done) return;  // a running sequence is finished off when it next suspends
  s.done = true;
  if (s.handle) s.handle.destroy();
  s.handle = {};
  s.waiters.clear();
}

void CoroutineScheduler::Stop(const CoroutineHandle& handle) {
  if (handle) Kill(*handle);
}

// The walks below visit the sequences there were when they began, by index and without a copy:
// what the visited code starts is appended behind them, and only Sweep (between walks) removes any,
// so the first `n` stay in place and alive.

void CoroutineScheduler::StopByName(const Behaviour* owner, const std::string& name) {
  const size_t n = running_.size();
  for (size_t i = 0; i < n; ++i)
    if (CoroutineState& s = *running_[i]; s.owner.get() == owner && s.name == name) Kill(s);
}

void CoroutineScheduler::StopAll(const Behaviour* owner) {
  const size_t n = running_.size();
  for (size_t i = 0; i < n; ++i)
    if (CoroutineState& s = *running_[i]; s.owner.get() == owner || s.owner.WasDestroyed()) s.stopped = true;
  for (size_t i = 0; i < n; ++i)
    if (CoroutineState& s = *running_[i]; s.stopped) Kill(s);
}

void CoroutineScheduler::Tick() {
  const size_t n = running_.size();
  for (size_t i = 0; i < n; ++i) {
    CoroutineState& s = *running_[i];  // the state stays put even when a start moves the vector
    if (s.done || s.stopped || s.running) continue;
    Behaviour* owner = s.owner.get();
    if (!owner || !owner->gameObject()->activeInHierarchy()) {
      Kill(s);
      continue;
    }
    if (Ready(s)) Resume(s);
  }
  Sweep();
}

void CoroutineScheduler::Sweep() {
  running_.erase(std::remove_if(running_.begin(), running_.end(), [](const CoroutineHandle& s) { return s->done; }),
                 running_.end());
}

size_t CoroutineScheduler::RunningCount() const {
  return static_cast<size_t>(std::count_if(running_.begin(), running_.end(), [](auto& s) { return !s->done; }));
}

}  // namespace engine
