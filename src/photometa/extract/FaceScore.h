#pragma once

#include <span>

#include "tessaro/ZymExtract.h"

namespace tessaro {

// How much its faces recommend a photo: more for large faces, for several, and for close company.
uint8_t faceScore(std::span<const KvintFaceData> faces);

}  // namespace tessaro
