// Rescaling of 8-bit gray pictures.
#pragma once

#include "tessaro/Api.h"

TESSARO_BEGIN_C

// Fills the destination with the source at the destination's size. A pitch is the number of bytes
// from one row to the next; the pictures must not overlap. Sampling is bilinear, after repeated
// halving when the width shrinks to a third or less (without it should memory run out).
//
// Does nothing when a pointer is null or a side is below 1. Keeps no state, so calls may run side
// by side.
TESSARO_API void IIScaleImage(uint8_t* dst, int32_t dstWidth, int32_t dstHeight, int32_t dstPitch,
                              const uint8_t* src, int32_t srcWidth, int32_t srcHeight,
                              int32_t srcPitch);

TESSARO_END_C
