#include "base/Arena.h"

#include <sys/mman.h>

#include <new>

namespace tessaro {
namespace {

constexpr size_t kLargeBlock = size_t{4} << 20;  // holds a huge page wherever it begins

// Faulting in a large block page by page takes longer than filling it, so it asks for huge pages; a
// system without them declines. It is mapped apart from the heap, where that advice would outlast
// it and cost the application's small allocations.
class BlockSource final : public std::pmr::memory_resource {
  void* do_allocate(size_t size, size_t alignment) override {
    if (size < kLargeBlock) return std::pmr::new_delete_resource()->allocate(size, alignment);
    void* block = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED) throw std::bad_alloc();
    madvise(block, size, MADV_HUGEPAGE);
    return block;
  }

  void do_deallocate(void* block, size_t size, size_t alignment) override {
    if (size < kLargeBlock) {
      std::pmr::new_delete_resource()->deallocate(block, size, alignment);
    } else {
      munmap(block, size);
    }
  }

  bool do_is_equal(const memory_resource& other) const noexcept override { return this == &other; }
};

constinit BlockSource blockSource;

}  // namespace

Arena::Arena() : monotonic_buffer_resource(&blockSource) {}

}  // namespace tessaro
