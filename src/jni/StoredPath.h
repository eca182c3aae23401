#pragma once

#include <cstddef>

#include "base/CheckedShims.h"

namespace slideshow {

// A file path that a wrapper keeps between calls; empty until set.
class StoredPath {
 public:
  // A path that does not fit is ignored, and the earlier one stays.
  void set(const char* path) { tessaro::strcpy_s(text_, sizeof text_, path); }
  const char* c_str() const { return text_; }

 private:
  static constexpr size_t kCapacity = 1024;

  char text_[kCapacity] = "";
};

}  // namespace slideshow
