#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdlib>
#include <cstring>

#include "engine/platform/HeapPolicy.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {
namespace {

long MinorFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

// A frame's worth of driver storage: taken, written all over, let go.
void UseAndFree(size_t bytes) {
  auto* block = static_cast<unsigned char*>(std::malloc(bytes));
  ASSERT_NE(block, nullptr);
  std::memset(block, 0x5a, bytes);
  // Keep the writes: the compiler may not drop a memset before a free otherwise.
  asm volatile("" : : "r"(block) : "memory");
  std::free(block);
}

TEST(HeapPolicyTest, BlocksFreedBetweenFramesAreReusedWithoutNewPages) {
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__)
  EXPECT_FALSE(HeapPolicy::KeepForFrames());
  GTEST_SKIP() << "the allocator here has no such settings";
#else
  ASSERT_TRUE(HeapPolicy::KeepForFrames());
  // Sizes a software rasteriser frees and takes again; the largest is over glibc's own ceiling for
  // moving its mapping threshold (32 MB on 64-bit systems would map it every time).
  const size_t sizes[] = {size_t{3} << 20, size_t{12} << 20, size_t{30} << 20};
  for (size_t bytes : sizes) {
    SCOPED_TRACE(bytes);
    const size_t mappedBefore = mallinfo2().hblkhd;
    auto* block = static_cast<unsigned char*>(std::malloc(bytes));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(mallinfo2().hblkhd, mappedBefore) << "a block of this size got a mapping of its own";
    std::free(block);
    EXPECT_GE(mallinfo2().keepcost, bytes) << "the freed block went back to the kernel";

    UseAndFree(bytes);  // the first use may grow the heap
    const long before = MinorFaults();
    for (int frame = 0; frame < 8; ++frame) UseAndFree(bytes);
    // A page is 4 KB: giving the block back and taking it again would fault each page each time.
    const long pages = static_cast<long>(bytes / 4096);
    EXPECT_LT(MinorFaults() - before, pages / 8) << "reused blocks were given fresh pages";
  }
#endif
}

}  // namespace
}  // namespace engine
