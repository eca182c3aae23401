#include "base/CheckedShims.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdarg>
#include <cstring>

namespace tessaro {
namespace {

int report(int error) {
  errno = error;
  return error;
}

int failFormatting(int error) {
  errno = error;
  return -1;
}

}  // namespace

int fopen_s(FILE** pFile, const char* path, const char* mode) {
  if (!pFile || !path || !mode) return report(EINVAL);
  struct stat status {};
  if (stat(path, &status) == 0 && (status.st_mode & S_IFDIR) != 0) return EISDIR;
  *pFile = std::fopen(path, mode);
  return *pFile ? report(0) : errno;
}

int fprintf_s(FILE* stream, const char* format, ...) {
  if (!stream || !format) return failFormatting(EINVAL);
  va_list arguments;
  va_start(arguments, format);
  const int length = std::vfprintf(stream, format, arguments);
  va_end(arguments);
  return length;
}

int printf_s(const char* format, ...) {
  if (!format) return failFormatting(EINVAL);
  va_list arguments;
  va_start(arguments, format);
  const int length = std::vprintf(format, arguments);
  va_end(arguments);
  return length;
}

int sprintf_s(char* dst, size_t dstSize, const char* format, ...) {
  if (!dst || !format) return failFormatting(EINVAL);
  va_list arguments;
  va_start(arguments, format);
  const int length = std::vsnprintf(dst, dstSize, format, arguments);
  va_end(arguments);
  if (length < 0 || static_cast<size_t>(length) < dstSize) return length;
  if (dstSize > 0) dst[0] = '\0';
  return failFormatting(ERANGE);
}

int memcpy_s(void* dst, size_t dstSize, const void* src, size_t count) {
  if (!dst || !src) return report(EINVAL);
  if (dstSize < count) return report(ERANGE);
  std::memcpy(dst, src, count);
  return report(0);
}

int strncpy_s(char* dst, size_t dstSize, const char* src, size_t count) {
  if (!dst || !src || dstSize == 0) return report(EINVAL);
  if (dstSize <= count) {
    dst[0] = '\0';
    return report(EINVAL);
  }
  std::strncpy(dst, src, count);
  dst[count] = '\0';
  return report(0);
}

int strcpy_s(char* dst, size_t dstSize, const char* src) {
  if (!dst || !src) return report(EINVAL);
  return memcpy_s(dst, dstSize, src, std::strlen(src) + 1);
}

int strcat_s(char* dst, size_t dstSize, const char* src) {
  if (!dst || !src) return report(EINVAL);
  const size_t used = strnlen(dst, dstSize);
  return strcpy_s(dst + used, dstSize - used, src);
}

}  // namespace tessaro
