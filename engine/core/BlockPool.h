#pragma once
// Blocks kept on free lists by size, for what the frames of a run make and drop over and over (a
// sequence's frame and its state when a diamond is picked up, Bullet's tree nodes and pairs): once a
// size has been used, taking a block again costs no heap allocation. Sizes round up to 16 bytes to
// 1 KB, then to powers of two to 256 KB; small blocks come a 16 KB slab at a time. Blocks are kept
// for good.
// Under the sanitizer a kept block is poisoned, so a use after it was given back is still reported.
#include <cstddef>

namespace engine {

class BlockPool {
 public:
  // The size given back must be the size asked for.
  static void* Allocate(std::size_t size);
  static void Free(void* block, std::size_t size) noexcept;
};

// An allocator over BlockPool, for allocate_shared and containers.
template <class T>
struct PoolAllocator {
  using value_type = T;
  PoolAllocator() = default;
  template <class U>
  PoolAllocator(const PoolAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) { return static_cast<T*>(BlockPool::Allocate(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { BlockPool::Free(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const PoolAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace engine
