#pragma once

#include <algorithm>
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

// The size in bytes as seeking to the end finds it, then rewinds the file. -1 for a file that
// cannot seek, such as a pipe, and where `long` has 32 bits for one of 2 GiB or more; 0 for one
// that reports no size, such as a character device.
inline long lengthOfFile(FILE* file) {
  const long length = std::fseek(file, 0, SEEK_END) == 0 ? std::ftell(file) : -1;
  std::rewind(file);
  return length;
}

enum class ReadOutcome { Read, TooLarge, NotRead };

// Reads the rest of `file` into `content`, a vector or string of bytes, when it holds at most
// `bound` bytes; otherwise, and when reading fails, `content` stays as it was. At most `bound` + 1
// bytes are read, in pieces that double what has come, so a file that never ends, such as a device
// or a pipe, costs what a file one byte too large costs: while the buffer grows, at most twice the
// bound (one and a half times for a power of two). No length is asked of the file: those have
// none. A failed allocation throws std::bad_alloc.
template <typename Buffer>
ReadOutcome readBounded(FILE* file, size_t bound, Buffer& content) {
  static_assert(sizeof(typename Buffer::value_type) == 1);
  constexpr size_t kFirstPiece = size_t{1} << 16;
  Buffer read;
  for (;;) {
    // Each piece doubles what has been read, and the last ends one byte beyond the bound.
    const size_t done = read.size();
    const size_t step = std::max(done, kFirstPiece);
    const size_t left = bound - done;
    const size_t piece = left / 2 < step ? left + 1 : step;
    read.resize(done + piece);
    read.resize(done + std::fread(read.data() + done, 1, piece, file));
    if (read.size() > bound) return ReadOutcome::TooLarge;
    if (read.size() < done + piece) break;
  }
  if (std::ferror(file)) return ReadOutcome::NotRead;
  content = std::move(read);
  return ReadOutcome::Read;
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
