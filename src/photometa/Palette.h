#pragma once

#include <algorithm>
#include <span>

#include "tessaro/Zym.h"

namespace tessaro {

// The palette entries in use, safe to walk whatever count the record holds.
inline std::span<const _ZymColHist> paletteOf(const _ZymMetaSimilarity& similarity) {
  return {similarity.colHist32, std::min<size_t>(similarity.ncol32, kZymPaletteSize)};
}

}  // namespace tessaro
