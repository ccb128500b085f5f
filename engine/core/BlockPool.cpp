#include "engine/core/BlockPool.h"

#include <array>
#include <mutex>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define BELLSTRIKE_POISON(block, size) ASAN_POISON_MEMORY_REGION(block, size)
#define BELLSTRIKE_UNPOISON(block, size) ASAN_UNPOISON_MEMORY_REGION(block, size)
#else
#define BELLSTRIKE_POISON(block, size) ((void)(block), (void)(size))
#define BELLSTRIKE_UNPOISON(block, size) ((void)(block), (void)(size))
#endif

namespace engine {

namespace {

constexpr std::size_t kGrain = 16;        // every block 16-byte aligned, as operator new gives
constexpr std::size_t kSmall = 64;        // classes 16 bytes apart up to 1 KB
constexpr std::size_t kClasses = 72;      // then doubling sizes up to 256 KB; larger go to the heap
constexpr std::size_t kSlab = 16 * 1024;  // bytes carved into blocks of one class at a time

std::size_t ClassOf(std::size_t size) {
  if (size <= kSmall * kGrain) return size == 0 ? 0 : (size - 1) / kGrain;
  std::size_t cls = kSmall, capacity = 2 * kSmall * kGrain;
  while (capacity < size && cls < kClasses) {
    capacity *= 2;
    ++cls;
  }
  return cls;
}

std::size_t CapacityOf(std::size_t cls) {
  return cls < kSmall ? (cls + 1) * kGrain : (kSmall * kGrain) << (cls - kSmall + 1);
}

struct FreeBlock {
  FreeBlock* next;
};

struct Pools {
  std::mutex mutex;
  std::array<FreeBlock*, kClasses> free{};
};

Pools& pools() {
  static Pools* p = new Pools;  // never destroyed: blocks may be given back during exit
  return *p;
}

}  // namespace

void* BlockPool::Allocate(std::size_t size) {
  const std::size_t cls = ClassOf(size);
  if (cls >= kClasses) return ::operator new(size);
  const std::size_t block = CapacityOf(cls);
  Pools& p = pools();
  std::lock_guard lock(p.mutex);
  if (!p.free[cls]) {
    // Big blocks come one at a time; small ones a slab at a time, so a peak of them (a wall of
    // bricks breaking) costs one heap allocation for many.
    if (block > kSlab / 4) return ::operator new(block);
    char* slab = static_cast<char*>(::operator new(kSlab));
    for (std::size_t at = kSlab / block; at-- > 0;) {
      auto* f = reinterpret_cast<FreeBlock*>(slab + at * block);
      f->next = p.free[cls];
      p.free[cls] = f;
      BELLSTRIKE_POISON(slab + at * block + sizeof(FreeBlock), block - sizeof(FreeBlock));
    }
  }
  FreeBlock* f = p.free[cls];
  BELLSTRIKE_UNPOISON(f, block);
  p.free[cls] = f->next;
  return f;
}

void BlockPool::Free(void* block, std::size_t size) noexcept {
  if (!block) return;
  const std::size_t cls = ClassOf(size);
  if (cls >= kClasses) {
    ::operator delete(block);
    return;
  }
  Pools& p = pools();
  std::lock_guard lock(p.mutex);
  auto* f = static_cast<FreeBlock*>(block);
  f->next = p.free[cls];
  p.free[cls] = f;
  BELLSTRIKE_POISON(static_cast<char*>(block) + sizeof(FreeBlock), CapacityOf(cls) - sizeof(FreeBlock));
}

}  // namespace engine
