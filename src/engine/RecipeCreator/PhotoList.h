#pragma once

#include <vector>

#include "engine/ImageAnalyzer/DaxImageNode.h"

namespace tessaro {

// Leaves of the event tree, which owns them. A photo may be listed more than once.
using PhotoList = std::vector<const DaxImageMeta*>;

inline void appendPhotos(const PhotoList& photos, PhotoList& out) {
  out.insert(out.end(), photos.begin(), photos.end());
}

}  // namespace tessaro
