#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/ByteWriter.h"
#include "base/File.h"

namespace tessaro::test {

// A fresh folder that is removed, with everything in it, when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string pathOf(const std::string& name) const { return path_ + '/' + name; }

  // Create or replace a file of the folder and return its path.
  std::string write(const std::string& name, std::string_view content) const;
  std::string write(const std::string& name, ByteSpan content) const;
  // The same followed by zero bytes up to `size`, which are not written and take no room.
  std::string writePadded(const std::string& name, std::string_view content, uintmax_t size) const;
  std::string writePadded(const std::string& name, ByteSpan content, uintmax_t size) const;

 private:
  std::string path_;
};

// A stream that gives `content` and ends, with no length and no way back, as a pipe does. The
// content must fit the pipe's buffer (64 KiB on Linux).
File pipeOf(std::string_view content);

// The whole file; empty when it cannot be read.
std::string readFile(const std::string& path);

inline Bytes bytesOf(std::string_view text) { return {text.begin(), text.end()}; }

}  // namespace tessaro::test
