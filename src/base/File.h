#pragma once

#include <cstdio>
#include <memory>

#include "base/CheckedShims.h"

namespace tessaro {

struct FileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};

// An open file that closes with its scope.
using File = std::unique_ptr<FILE, FileCloser>;

// Null when the file cannot be opened or is a directory.
inline File openFile(const char* path, const char* mode) {
  FILE* file = nullptr;
  fopen_s(&file, path, mode);
  return File(file);
}

// Closes a file that was written to and tells whether every byte reached it.
[[nodiscard]] inline bool closeWrittenFile(File file) {
  const bool written = std::ferror(file.get()) == 0;
  return std::fclose(file.release()) == 0 && written;
}

}  // namespace tessaro
