#include "engine/platform/HeapPolicy.h"

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
#include <malloc.h>
#endif

namespace engine {

bool HeapPolicy::KeepForFrames() {
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
  // Both fixed: setting either stops glibc's own adjusting of the other, which is what kept
  // trimming the heap between frames.
  const bool mapped = mallopt(M_MMAP_THRESHOLD, static_cast<int>(kMappedFrom)) == 1;
  const bool kept = mallopt(M_TRIM_THRESHOLD, static_cast<int>(kKeptFree)) == 1;
  return mapped && kept;
#else
  return false;
#endif
}

}  // namespace engine
