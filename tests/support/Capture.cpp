#include "support/Capture.h"

#include <unistd.h>

#include <stdexcept>

#include "base/File.h"

namespace tessaro::test {
namespace {

constexpr char kFileName[] = "output";

}  // namespace

Capture::Capture(FILE* stream) : stream_(stream) {
  const File file = openFile(dir_.pathOf(kFileName).c_str(), "w");
  std::fflush(stream_);
  original_ = dup(fileno(stream_));
  if (!file || original_ < 0 || dup2(fileno(file.get()), fileno(stream_)) < 0) {
    throw std::runtime_error("cannot capture output");
  }
}

Capture::~Capture() {
  if (FILE* stream = stream_) std::fputs(take().c_str(), stream);
}

std::string Capture::take() {
  std::fflush(stream_);
  dup2(original_, fileno(stream_));
  close(original_);
  stream_ = nullptr;
  return readFile(dir_.pathOf(kFileName));
}

}  // namespace tessaro::test
