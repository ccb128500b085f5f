#pragma once
#include <cstddef>

namespace engine {

// Bullet allocates and frees small blocks all through a step (broadphase tree nodes as objects move,
// pair caches and collision algorithms as pairs come and go). Its blocks come from free lists by
// size instead (the engine's BlockPool), so a step that only reuses what earlier steps freed makes
// no heap allocation.
// Installed before anything of Bullet's is made; under the sanitizer the kept blocks are poisoned,
// so a use after free inside them is still reported.
class BulletAllocator {
 public:
  // Hands Bullet's allocation to these free lists (done once, at start-up, by the physics world's
  // code).
  static void Install();
  static bool installed();
  static void* Allocate(size_t size);
  static void Free(void* block);
  // Blocks handed out and not yet freed, for tests.
  static size_t blocksInUse();
};

}  // namespace engine
