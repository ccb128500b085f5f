#include "tests/support/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {

thread_local int depth = 0;
thread_local size_t countedAllocations = 0;
thread_local size_t countedBytes = 0;

void Note(size_t size) {
  if (depth > 0) {
    ++countedAllocations;
    countedBytes += size;
  }
}

}  // namespace

namespace alloc_count {

Counting::Counting() : startAllocations_(countedAllocations), startBytes_(countedBytes) { ++depth; }
Counting::~Counting() { --depth; }
size_t Counting::allocations() const { return countedAllocations - startAllocations_; }
size_t Counting::bytes() const { return countedBytes - startBytes_; }

}  // namespace alloc_count

#if defined(__SANITIZE_ADDRESS__)

// The sanitizer owns the allocator, so replacing operator new is not ours to do; its allocation
// hook sees every block instead (operator new and malloc alike) and counts the same way.
// Declared here: GCC ships the sanitizer runtime with this hook but not the header that declares it.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*allocate)(const volatile void*, size_t),
                                                         void (*free)(const volatile void*));

namespace {

void OnAllocate(const volatile void*, size_t size) { Note(size); }
void OnFree(const volatile void*) {}

[[maybe_unused]] const int installed = __sanitizer_install_malloc_and_free_hooks(OnAllocate, OnFree);

}  // namespace

#else

namespace {

void* Allocate(size_t size) {
  Note(size);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

void* AllocateAligned(size_t size, std::align_val_t align) {
  Note(size);
  const size_t a = static_cast<size_t>(align);
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(size_t size) { return Allocate(size); }
void* operator new[](size_t size) { return Allocate(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  Note(size);
  return std::malloc(size ? size : 1);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
  Note(size);
  return std::malloc(size ? size : 1);
}
void* operator new(size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new[](size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { std::free(p); }

#endif
