// The files that the subject detector writes when it is asked to show its work.
#pragma once

#include <cstdint>
#include <string>

#include "base/File.h"

namespace tessaro {

// The room for a path or a text setting, its terminating zero included.
inline constexpr size_t kPathCapacity = 256;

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
