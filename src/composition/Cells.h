// The arithmetic of the search grid. All of it is single precision, rounded after every operation:
// crops of nearly equal energy are common, and which of them wins decides the recipe.
#pragma once

#include <cmath>
#include <cstdint>

#include "base/Numeric.h"

namespace tessaro {

// Cells on the longer side of a photo.
inline constexpr int32_t kGridSide = 40;

template <typename T>
float lengthOf(T dx, T dy) {
  return std::sqrt(static_cast<float>(dx * dx + dy * dy));
}

}  // namespace tessaro
