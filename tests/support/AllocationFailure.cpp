#include "support/AllocationFailure.h"

#include <algorithm>
#include <cstdlib>
#include <new>

// The linker sends the program's own calls of malloc and calloc to the __wrap functions.
extern "C" {
void* __real_malloc(size_t size);
void* __real_calloc(size_t count, size_t size);
void* __wrap_malloc(size_t size);
void* __wrap_calloc(size_t count, size_t size);
}

namespace {

// Negative when no failure is waiting.
thread_local int64_t successesLeft = -1;

bool mayAllocate() { return successesLeft < 0 || successesLeft-- != 0; }

void* allocate(size_t size) noexcept { return __wrap_malloc(size == 0 ? 1 : size); }

void* allocateAligned(size_t size, std::align_val_t alignment) noexcept {
  const size_t boundary = std::max(static_cast<size_t>(alignment), sizeof(void*));
  void* memory = nullptr;
  return mayAllocate() && posix_memalign(&memory, boundary, size) == 0 ? memory : nullptr;
}

void* orThrow(void* memory) {
  if (!memory) throw std::bad_alloc();
  return memory;
}

}  // namespace

namespace tessaro::test {

AllocationFailure::AllocationFailure(int64_t successes) { successesLeft = successes; }
AllocationFailure::~AllocationFailure() { successesLeft = -1; }
bool AllocationFailure::happened() const { return successesLeft < 0; }

}  // namespace tessaro::test

void* __wrap_malloc(size_t size) { return mayAllocate() ? __real_malloc(size) : nullptr; }
void* __wrap_calloc(size_t count, size_t size) {
  return mayAllocate() ? __real_calloc(count, size) : nullptr;
}

void* operator new(size_t size, std::align_val_t alignment) {
  return orThrow(allocateAligned(size, alignment));
}
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, size_t, std::align_val_t) noexcept { std::free(memory); }

void* operator new(size_t size) { return orThrow(allocate(size)); }
void* operator new[](size_t size) { return orThrow(allocate(size)); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
