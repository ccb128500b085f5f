#pragma once
#include <coroutine>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/BlockPool.h"

namespace engine {

struct CoroutineState;
// Handle to a started sequence: lets a caller stop it or wait for it to finish.
using CoroutineHandle = std::shared_ptr<CoroutineState>;

// Return type of a timed sequence (a C++20 coroutine) that a behaviour starts with StartCoroutine.
// Like the phone engine's sequences it runs synchronously up to its first wait, then resumes once per
// frame after Update when its wait is over.
class Coroutine {
 public:
  struct promise_type {
    CoroutineState* state = nullptr;
    Coroutine get_return_object() { return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    // Frames come from the block pool: a sequence started again and again (a diamond's) reuses
    // the frame the last one gave back.
    static void* operator new(std::size_t size) { return BlockPool::Allocate(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { BlockPool::Free(frame, size); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Coroutine() = default;
  explicit Coroutine(Handle h) : handle_(h) {}
  Coroutine(Coroutine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Coroutine& operator=(Coroutine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Coroutine(const Coroutine&) = delete;
  Coroutine& operator=(const Coroutine&) = delete;
  ~Coroutine() {
    if (handle_) handle_.destroy();
  }

  Handle Release() { return std::exchange(handle_, {}); }
  explicit operator bool() const { return static_cast<bool>(handle_); }

  // `co_await Other()` runs Other as a nested sequence of the same owner and waits for it.
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Handle waiter);
  void await_resume() const noexcept {}

 private:
  Handle handle_;
};

// Waits in scaled game time (time scale 0 holds it).
struct WaitForSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle h) const;
  void await_resume() const noexcept {}
};

// Waits in real time, ignoring the time scale.
struct WaitForSecondsRealtime {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle h) const;
  void await_resume() const noexcept {}
};

// Resumes on the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle h) const;
  void await_resume() const noexcept {}
};

// Resumes on the first frame (checked after Update) on which the condition holds.
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle h) const;
  void await_resume() const noexcept {}
};

struct WaitWhile {
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle h) const;
  void await_resume() const noexcept {}
};

// Waits for another started sequence to finish (`co_await StartCoroutine(...)`).
struct WaitForCoroutine {
  CoroutineHandle other;
  bool await_ready() const noexcept;
  void await_suspend(Coroutine::Handle h) const;
  void await_resume() const noexcept {}
};

inline WaitForCoroutine operator co_await(CoroutineHandle other) { return WaitForCoroutine{std::move(other)}; }

}  // namespace engine
