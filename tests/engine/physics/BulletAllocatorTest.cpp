// Bullet's blocks come back from the free lists once freed, so steady stepping makes no new ones.
#include <LinearMath/btAlignedAllocator.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "engine/physics/BulletAllocator.h"

using engine::BulletAllocator;

TEST(BulletAllocator, FreedBlocksAreReusedAndEveryBlockIsAligned) {
  if (!BulletAllocator::installed()) GTEST_SKIP() << "the free lists are not installed";
  const size_t before = BulletAllocator::blocksInUse();
  std::vector<void*> blocks;
  for (size_t size : {1u, 16u, 17u, 100u, 1024u, 5000u}) {
    void* p = btAlignedAlloc(size, 16);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u) << size;
    static_cast<char*>(p)[size - 1] = 1;  // the whole block is usable
    blocks.push_back(p);
  }
  EXPECT_EQ(BulletAllocator::blocksInUse(), before + blocks.size());
  for (void* p : blocks) btAlignedFree(p);
  EXPECT_EQ(BulletAllocator::blocksInUse(), before);

  // The same sizes again get blocks from the ones just freed, small ones at least.
  const std::set<void*> freed(blocks.begin(), blocks.end());
  for (size_t size : {16u, 100u}) {
    void* p = btAlignedAlloc(size, 16);
    EXPECT_TRUE(freed.count(p)) << size;
    btAlignedFree(p);
  }
}
