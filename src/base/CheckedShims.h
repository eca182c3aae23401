// The standard library's file, formatting, copy and string functions with their arguments tested.
//
// A null argument sets errno to EINVAL and fails; a destination that is too small fails with ERANGE
// unless said otherwise. The formatting functions then return -1 and the others the error number.
// Those that return an error number clear errno on success.
#pragma once

#include <cstddef>
#include <cstdio>

namespace tessaro {

// Refuses a directory with EISDIR, leaving errno and *pFile alone.
int fopen_s(FILE** pFile, const char* path, const char* mode);

[[gnu::format(printf, 2, 3)]] int fprintf_s(FILE* stream, const char* format, ...);
[[gnu::format(printf, 1, 2)]] int printf_s(const char* format, ...);

// Leaves `dst` empty when the text does not fit.
[[gnu::format(printf, 3, 4)]] int sprintf_s(char* dst, size_t dstSize, const char* format, ...);

int memcpy_s(void* dst, size_t dstSize, const void* src, size_t count);

// Copies as strncpy does and terminates at dst[count]. Without room for that it leaves `dst` empty
// and fails with EINVAL.
int strncpy_s(char* dst, size_t dstSize, const char* src, size_t count);

int strcpy_s(char* dst, size_t dstSize, const char* src);
int strcat_s(char* dst, size_t dstSize, const char* src);

}  // namespace tessaro
