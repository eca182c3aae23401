#pragma once

#include "base/ByteReader.h"
#include "faces/GrayPicture.h"

namespace tessaro::faces {

// The luma of a JPEG file's picture. Throws std::runtime_error when it cannot be decoded.
GrayPicture decodeJpeg(ByteSpan file);

}  // namespace tessaro::faces
