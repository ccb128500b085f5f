#include "engine/physics/BulletAllocator.h"

#include <LinearMath/btAlignedAllocator.h>

#include <atomic>

#include "engine/core/BlockPool.h"

namespace engine {

namespace {

// Bullet frees without saying the size, so each block carries it in front, in a header that keeps
// the block 16-byte aligned as Bullet wants.
constexpr size_t kHeader = 16;

std::atomic<size_t> inUse{0};
bool isInstalled = false;

}  // namespace

void* BulletAllocator::Allocate(size_t size) {
  char* raw = static_cast<char*>(BlockPool::Allocate(kHeader + size));
  *reinterpret_cast<size_t*>(raw) = size;
  inUse.fetch_add(1, std::memory_order_relaxed);
  return raw + kHeader;
}

void BulletAllocator::Free(void* block) {
  if (!block) return;
  char* raw = static_cast<char*>(block) - kHeader;
  inUse.fetch_sub(1, std::memory_order_relaxed);
  BlockPool::Free(raw, kHeader + *reinterpret_cast<size_t*>(raw));
}

size_t BulletAllocator::blocksInUse() { return inUse.load(std::memory_order_relaxed); }

void BulletAllocator::Install() {
  if (isInstalled) return;
  btAlignedAllocSetCustom(BulletAllocator::Allocate, BulletAllocator::Free);
  isInstalled = true;
}

bool BulletAllocator::installed() { return isInstalled; }

}  // namespace engine
