#pragma once
// Drawing the game's pictures is the bulk of a first start, and each picture is independent of the
// others: they are drawn on a few threads at once. The browser build has no threads and draws them
// in turn.
#include <cstddef>
#include <functional>

class ParallelArt {
 public:
  // Runs job(0) … job(count - 1) and returns when all are done. A job must touch nothing shared
  // but what it is given and read-only data; which thread runs which job is left open.
  static void ForEach(size_t count, const std::function<void(size_t)>& job);
  // The threads ForEach uses at most (the calling thread included).
  static size_t Threads();
};
