#include "engine/physics/BulletAllocator.h"

#include <LinearMath/btAlignedAllocator.h>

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
      p.free[cls] = p.free[cls]->next;
    }
  }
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
#if !defined(__SANITIZE_ADDRESS__)
  if (isInstalled) return;
  btAlignedAllocSetCustom(BulletAllocator::Allocate, BulletAllocator::Free);
  isInstalled = true;
#endif
}

bool BulletAllocator::installed() { return isInstalled; }

}  // namespace engine
