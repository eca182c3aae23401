// Macros that every public header of Tessaro is written with.
#pragma once

#include <stdint.h>

// Marks a function of the exported interface. Every other symbol of the library is hidden.
#define TESSARO_API __attribute__((visibility("default")))

// TESSARO_BEGIN_C and TESSARO_END_C enclose declarations with plain symbol names.
//
// TESSARO_INT32 lets an enumeration hold any 32-bit value in C++, as it can in C, so that a
// function can test the number that it was given.
#ifdef __cplusplus
#define TESSARO_BEGIN_C extern "C" {
#define TESSARO_END_C }
#define TESSARO_INT32 : int32_t
#else
#define TESSARO_BEGIN_C
#define TESSARO_END_C
#define TESSARO_INT32
#endif
