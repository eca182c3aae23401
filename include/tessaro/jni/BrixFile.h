// Images as binary PPM files and as text, for native callers that link libtessaro_jni; libTessaro
// does not export these. No function keeps state.
#pragma once

#include <cstdio>

#include "tessaro/Brix.h"

// Reads a "P6" file with one byte per sample, whose magic, size and maximum value each have a line
// of their own. Returns an RGB image to be released with BrixDispose, or null on any failure.
// A maximum value above 255 gives null: such a file has two bytes per sample, and read one byte a
// sample it would give a garbled picture. So does a header (magic, comments, size and maximum)
// longer than 1 MiB, so that a file that never ends a line, such as /dev/zero, returns at once.
TESSARO_API _nib_Image* BrixCreateFromPpm(const char* path);

// PPM is the only format.
TESSARO_API _nib_Image* BrixCreateFromFile(const char* path);

// Gray is written as three equal samples; YCbCr and Lab as if they were RGB. Returns kNibOk,
// kNibInvalidArgument for an unusable image (no file is made), kNibFailed when the file cannot be
// opened or written in full, or kNibOutOfMemory.
TESSARO_API _nib_Result BrixSaveToPpm(const char* path, const _nib_Image* image);

// Always kNibNotImplemented.
TESSARO_API _nib_Result BrixSaveToFile(const char* path, const _nib_Image* image);

// Prints the record's fields. The result is negative on failure.
TESSARO_API int BrixDumpHeader(FILE* stream, const _nib_Image* image, const char* name);

// Prints the bytes of a rectangle, or nothing when that does not lie inside the image.
TESSARO_API void BrixDumpBuffer(FILE* stream, const _nib_Image* image, const nib_Rect& rect,
                                const char* name);
