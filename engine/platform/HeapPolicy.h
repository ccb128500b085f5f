#pragma once
#include <cstddef>

namespace engine {

// How the C library's allocator gives memory back to the system while frames are drawn.
// A software GL driver frees and takes again a few megabytes of vertex and bin storage every
// frame; by default the allocator hands the top of the heap back to the kernel after such a free
// and maps large blocks afresh, so each frame paid page faults and page clearing on the drawing
// thread (a third of the window's draw time on the crowded level starts). Kept freed memory is
// reused instead.
class HeapPolicy {
 public:
  // Blocks up to this size come from the heap instead of a fresh mapping each.
  static constexpr size_t kMappedFrom = size_t{32} << 20;
  // Free memory at the top of the heap is given back only beyond this much.
  static constexpr size_t kKeptFree = size_t{64} << 20;

  // For a process that draws frames (the window). False where the allocator has no such
  // settings (a sanitizer's or the browser's allocator): nothing changes there.
  static bool KeepForFrames();
};

}  // namespace engine
