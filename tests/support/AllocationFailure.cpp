#include "support/AllocationFailure.h"

#include <cstdlib>
#include <new>

namespace {

// Negative when no failure is waiting.
thread_local int64_t successesLeft = -1;

void* allocate(size_t size) noexcept {
  if (successesLeft >= 0 && successesLeft-- == 0) return nullptr;
  return std::malloc(size == 0 ? 1 : size);
}

void* allocateOrThrow(size_t size) {
  if (void* memory = allocate(size)) return memory;
  throw std::bad_alloc();
}

}  // namespace

namespace tessaro::test {

AllocationFailure::AllocationFailure(int64_t successes) { successesLeft = successes; }
AllocationFailure::~AllocationFailure() { successesLeft = -1; }
bool AllocationFailure::happened() const { return successesLeft < 0; }

}  // namespace tessaro::test

void* operator new(size_t size) { return allocateOrThrow(size); }
void* operator new[](size_t size) { return allocateOrThrow(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
