#pragma once

#include <optional>

#include "base/ByteWriter.h"
#include "tessaro/Nib.h"

namespace lumisk {

// The blob of an RGB picture: its faces, its three feature records and its attention areas. Nothing
// when a step fails.
std::optional<tessaro::Bytes> analyze(const _nib_Image& rgb);

}  // namespace lumisk
