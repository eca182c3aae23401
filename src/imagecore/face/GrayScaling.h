#pragma once

#include <cstdint>

#include "tessaro/IIScaleImage.h"

namespace kvintcore_VA {

// The bilinear sample at (x, y), both in 1/1024 pixel. A neighbour whose weight is zero is not
// read, so any position from the first pixel to the last stays inside the picture.
uint8_t IIBilinearInterp(const uint8_t* source, int32_t pitch, int64_t x, int64_t y);

}  // namespace kvintcore_VA
