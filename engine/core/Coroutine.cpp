/*
 * Records what a suspending sequence waits for in its CoroutineState, which the scheduler tests on
 * each tick before resuming it. Time, frame and condition waits are only polled. A wait for
 * another sequence also joins that sequence's waiter list, so its finish can resume the waiter
 * directly.
 */
#include "engine/core/Coroutine.h"

#include "engine/core/CoroutineScheduler.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"

namespace engine {

void Coroutine::promise_type::unhandled_exception() {
  try {
    // Rethrown to learn its type; returning normally takes the sequence to its final suspend, so
    // the scheduler finishes it and resumes its waiters.
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("Sequence stopped by an exception: ") + e.what());
  } catch (...) {
    Log::Error("Sequence stopped by an unknown exception");
  }
}

bool Coroutine::await_suspend(Handle waiter) {
  CoroutineState* ws = waiter.promise().state;
  CoroutineHandle child = World::Current().coroutines().Start(ws->owner.get(), std::move(*this));
  // Start runs the child up to its first wait, so it may be done already; false then continues the
  // waiter without suspending it.
  if (!child || child->done) return false;
  ws->wait = CoroutineWait::Other;
  ws->other = child;
  child->waiters.push_back(ws->weak_from_this());
  return true;
}

void WaitForSeconds::await_suspend(Coroutine::Handle h) const {
  CoroutineState* s = h.promise().state;
  s->wait = CoroutineWait::Seconds;
  s->resumeAt = Time::timeAsDouble + seconds;
}

void WaitForSecondsRealtime::await_suspend(Coroutine::Handle h) const {
  CoroutineState* s = h.promise().state;
  s->wait = CoroutineWait::Realtime;
  s->resumeAt = Time::unscaledTimeAsDouble + seconds;
}

void NextFrame::await_suspend(Coroutine::Handle h) const {
  CoroutineState* s = h.promise().state;
  s->wait = CoroutineWait::Frame;
  s->frame = Time::frameCount;
}

void WaitUntil::await_suspend(Coroutine::Handle h) const {
  CoroutineState* s = h.promise().state;
  s->wait = CoroutineWait::Until;
  s->condition = condition;
}

void WaitWhile::await_suspend(Coroutine::Handle h) const {
  CoroutineState* s = h.promise().state;
  s->wait = CoroutineWait::While;
  s->condition = condition;
}

bool WaitForCoroutine::await_ready() const noexcept { return !other || other->done; }

void WaitForCoroutine::await_suspend(Coroutine::Handle h) const {
  CoroutineState* s = h.promise().state;
  s->wait = CoroutineWait::Other;
  s->other = other;
  other->waiters.push_back(s->weak_from_this());
}

}  // namespace engine
