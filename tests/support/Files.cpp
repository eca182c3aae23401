#include "support/Files.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tessaro::test {

TempDir::TempDir() : path_(std::filesystem::temp_directory_path() / "tessaro-XXXXXX") {
  if (!mkdtemp(path_.data())) throw std::runtime_error("cannot create " + path_);
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::write(const std::string& name, std::string_view content) const {
  std::string file = pathOf(name);
  if (!(std::ofstream(file, std::ios::binary) << content << std::flush)) {
    throw std::runtime_error("cannot write " + file);
  }
  return file;
}

std::string TempDir::write(const std::string& name, ByteSpan content) const {
  return write(name,
               std::string_view(reinterpret_cast<const char*>(content.data()), content.size()));
}

std::string TempDir::writePadded(const std::string& name, std::string_view content,
                                 uintmax_t size) const {
  std::string file = write(name, content);
  std::filesystem::resize_file(file, size);
  return file;
}

std::string TempDir::writePadded(const std::string& name, ByteSpan content, uintmax_t size) const {
  return writePadded(
      name, std::string_view(reinterpret_cast<const char*>(content.data()), content.size()), size);
}

File pipeOf(std::string_view content) {
  int ends[2];
  if (pipe(ends) != 0) throw std::runtime_error("cannot make a pipe");
  const bool written =
      ::write(ends[1], content.data(), content.size()) == static_cast<ssize_t>(content.size());
  ::close(ends[1]);
  File stream(fdopen(ends[0], "r"));
  if (!stream) ::close(ends[0]);
  if (!written || !stream) throw std::runtime_error("cannot fill a pipe");
  return stream;
}

std::string readFile(const std::string& path) {
  std::ostringstream content;
  content << std::ifstream(path, std::ios::binary).rdbuf();
  return content.str();
}

}  // namespace tessaro::test
