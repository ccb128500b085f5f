#pragma once
// Counts heap allocations made on the calling thread while a Counting scope is open: every form of
// operator new (Bullet's blocks come through it too, from the engine's BulletAllocator). Under
// AddressSanitizer, which owns the allocator, the sanitizer's allocation hook counts instead, and
// sees malloc as well.
#include <cstddef>

namespace alloc_count {

class Counting {
 public:
  Counting();
  ~Counting();
  Counting(const Counting&) = delete;
  Counting& operator=(const Counting&) = delete;

  // Allocations and bytes since this scope opened.
  size_t allocations() const;
  size_t bytes() const;

 private:
  size_t startAllocations_, startBytes_;
};

}  // namespace alloc_count
