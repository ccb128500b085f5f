#include "game/art/ParallelArt.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

size_t ParallelArt::Threads() {
#ifdef __EMSCRIPTEN__
  return 1;
#else
  // A few are enough: the pictures are a dozen or two, and the machine may be busy with more.
  const unsigned cores = std::thread::hardware_concurrency();
  return std::clamp<size_t>(cores, 1, 4);
#endif
}

void ParallelArt::ForEach(size_t count, const std::function<void(size_t)>& job) {
  const size_t threads = std::min(Threads(), count);
  if (threads <= 1) {
    for (size_t i = 0; i < count; ++i) job(i);
    return;
  }
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i = next++; i < count; i = next++) job(i);
  };
  std::vector<std::thread> helpers;
  for (size_t t = 1; t < threads; ++t) helpers.emplace_back(work);
  work();
  for (std::thread& helper : helpers) helper.join();
}
