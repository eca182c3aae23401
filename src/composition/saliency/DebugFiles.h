// The files that the subject detector writes when it is asked to show its work.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "base/File.h"

namespace tessaro {

// The room for a path or a text setting, its terminating zero included.
inline constexpr size_t kPathCapacity = 256;

enum class FileOutcome { Written, NotOpened, NotWritten };

// Opens `path`, hands the stream to `write` and closes it.
template <typename Write>
FileOutcome writeFile(const char* path, const char* mode, Write write) {
  File file = openFile(path, mode);
  if (!file) return FileOutcome::NotOpened;
  write(file.get());
  return closeWrittenFile(std::move(file)) ? FileOutcome::Written : FileOutcome::NotWritten;
}

// The name of a dump: `format` with `prefix` for its leading "%s". A name that is too long comes
// out empty, so that no file opens under it.
template <typename... Values>
std::string dumpName(const char* format, const std::string& prefix, Values... values) {
  char name[kPathCapacity];
  sprintf_s(name, sizeof name, format, prefix.c_str(), values...);
  return name;
}

void writePgmHeader(FILE* file, int width, int height);
void writePpmHeader(FILE* file, int width, int height);

// Save tightly packed gray or RGB pixels. Non-zero when the file cannot be opened or written.
int save_pgm(const uint8_t* buf, int w, int h, const char* path);
int save_ppm(const uint8_t* buf, int w, int h, const char* path);

}  // namespace tessaro
