#include "engine/physics/BulletAllocator.h"

#include <LinearMath/btAlignedAllocator.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define BELLSTRIKE_POISON(block, size) ASAN_POISON_MEMORY_REGION(block, size)
#define BELLSTRIKE_UNPOISON(block, size) ASAN_UNPOISON_MEMORY_REGION(block, size)
#else
#define BELLSTRIKE_POISON(block, size) ((void)(block), (void)(size))
#define BELLSTRIKE_UNPOISON(block, size) ((void)(block), (void)(size))
#endif

#include <array>
#include <mutex>
#include <new>

namespace engine {

namespace {

constexpr size_t kGrain = 16;      // keeps every block 16-byte aligned, as Bullet wants
constexpr size_t kSmall = 64;      // classes 16 bytes apart up to 1 KB
constexpr size_t kClasses = 72;    // then doubling sizes up to 256 KB
constexpr size_t kHeader = kGrain;  // the size class, in front of the block
constexpr size_t kLarge = kClasses;  // class value of a block straight from the heap
constexpr size_t kSlab = 16 * 1024;  // bytes carved into blocks of one class at a time

size_t ClassOf(size_t size) {
  if (size <= kSmall * kGrain) return size == 0 ? 0 : (size - 1) / kGrain;
  size_t cls = kSmall, capacity = 2 * kSmall * kGrain;
  while (capacity < size && cls < kClasses) {
    capacity *= 2;
    ++cls;
  }
  return cls;
}

size_t CapacityOf(size_t cls) { return cls < kSmall ? (cls + 1) * kGrain : (kSmall * kGrain) << (cls - kSmall + 1); }

struct FreeBlock {
  FreeBlock* next;
};

struct Pools {
  std::mutex mutex;
  std::array<FreeBlock*, kClasses> free{};
  size_t inUse = 0;
};

Pools& pools() {
  static Pools* p = new Pools;  // never destroyed: Bullet may free blocks during exit
  return *p;
}

// Small blocks come a slab at a time: Bullet's peaks (a wall of bricks breaking, a crowd of pairs)
// then cost one heap allocation for many blocks instead of one each. Slabs are kept for good, as
// freed blocks are.
char* Refill(Pools& p, size_t cls) {
  const size_t block = kHeader + CapacityOf(cls);
  const size_t count = kSlab / block;
  char* slab = static_cast<char*>(::operator new(count * block));
  std::lock_guard lock(p.mutex);
  for (size_t i = count - 1; i > 0; --i) {
    char* raw = slab + i * block;
    auto* f = reinterpret_cast<FreeBlock*>(raw);
    f->next = p.free[cls];
    p.free[cls] = f;
    BELLSTRIKE_POISON(raw + sizeof(FreeBlock), block - sizeof(FreeBlock));
  }
  return slab;
}

}  // namespace

void* BulletAllocator::Allocate(size_t size) {
  const size_t cls = ClassOf(size);
  Pools& p = pools();
  char* raw = nullptr;
  {
    std::lock_guard lock(p.mutex);
    ++p.inUse;
    if (cls < kClasses && p.free[cls]) {
      raw = reinterpret_cast<char*>(p.free[cls]);
      BELLSTRIKE_UNPOISON(raw, kHeader + CapacityOf(cls));
      p.free[cls] = p.free[cls]->next;
    }
  }
  if (!raw && cls < kClasses && kHeader + CapacityOf(cls) <= kSlab / 4) raw = Refill(p, cls);
  if (!raw) raw = static_cast<char*>(::operator new(kHeader + (cls < kClasses ? CapacityOf(cls) : size)));
  *reinterpret_cast<size_t*>(raw) = cls < kClasses ? cls : kLarge;
  return raw + kHeader;
}

void BulletAllocator::Free(void* block) {
  if (!block) return;
  char* raw = static_cast<char*>(block) - kHeader;
  const size_t cls = *reinterpret_cast<size_t*>(raw);
  Pools& p = pools();
  {
    std::lock_guard lock(p.mutex);
    --p.inUse;
    if (cls < kClasses) {
      auto* f = reinterpret_cast<FreeBlock*>(raw);
      f->next = p.free[cls];
      p.free[cls] = f;
      // Under the sanitizer a kept block reads as freed memory past its link, so a use after
      // Bullet freed it is still caught.
      BELLSTRIKE_POISON(raw + sizeof(FreeBlock), kHeader + CapacityOf(cls) - sizeof(FreeBlock));
      return;
    }
  }
  ::operator delete(raw);
}

size_t BulletAllocator::blocksInUse() {
  Pools& p = pools();
  std::lock_guard lock(p.mutex);
  return p.inUse;
}

namespace {
bool isInstalled = false;
}

void BulletAllocator::Install() {
  if (isInstalled) return;
  btAlignedAllocSetCustom(BulletAllocator::Allocate, BulletAllocator::Free);
  isInstalled = true;
}

bool BulletAllocator::installed() { return isInstalled; }

}  // namespace engine
