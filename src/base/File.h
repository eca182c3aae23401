#pragma once

#include <cstdio>
#include <memory>
#include <utility>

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

// The size in bytes, or -1 for a file that has none, such as a pipe. Rewinds the file.
inline long lengthOfFile(FILE* file) {
  const long length = std::fseek(file, 0, SEEK_END) == 0 ? std::ftell(file) : -1;
  std::rewind(file);
  return length;
}

// Closes a file that was written to and tells whether every byte reached it.
[[nodiscard]] inline bool closeWrittenFile(File file) {
  const bool written = std::ferror(file.get()) == 0;
  return std::fclose(file.release()) == 0 && written;
}

enum class FileOutcome { Written, NotOpened, NotWritten };

// Opens `path`, hands the stream to `write` and closes it.
template <typename Write>
FileOutcome writeFile(const char* path, const char* mode, Write write) {
  File file = openFile(path, mode);
  if (!file) return FileOutcome::NotOpened;
  write(file.get());
  return closeWrittenFile(std::move(file)) ? FileOutcome::Written : FileOutcome::NotWritten;
}

}  // namespace tessaro
