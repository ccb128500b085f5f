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

constexpr std::size_t kGrain = 16;  // every block 16-byte aligned, as operator new gives
constexpr std::size_t kClasses = 64;  // sizes up to 1 KB; larger ones go to the heap
constexpr std::size_t kSlab = 4096;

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

std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kGrain; }

}  // namespace

void* BlockPool::Allocate(std::size_t size) {
  const std::size_t cls = ClassOf(size);
  if (cls >= kClasses) return ::operator new(size);
  const std::size_t block = (cls + 1) * kGrain;
  Pools& p = pools();
  std::lock_guard lock(p.mutex);
  if (!p.free[cls]) {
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
  BELLSTRIKE_POISON(static_cast<char*>(block) + sizeof(FreeBlock), (cls + 1) * kGrain - sizeof(FreeBlock));
}

}  // namespace engine
