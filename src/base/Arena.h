#pragma once

#include <memory_resource>

namespace tessaro {

// Memory for many objects that are released together. It comes in ever larger blocks, all kept
// until the arena goes, so the arena must outlive its objects. Throws std::bad_alloc as operator
// new does.
class Arena final : public std::pmr::monotonic_buffer_resource {
 public:
  Arena();
};

}  // namespace tessaro
