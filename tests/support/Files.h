#pragma once

#include <string>
#include <string_view>

#include "base/ByteWriter.h"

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

 private:
  std::string path_;
};

// The whole file; empty when it cannot be read.
std::string readFile(const std::string& path);

inline Bytes bytesOf(std::string_view text) { return {text.begin(), text.end()}; }

}  // namespace tessaro::test
