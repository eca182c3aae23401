// The small RGB copy of a photo that every analysis works on.
#pragma once

#include <Lumisk.h>

#include "imagecore/Image.h"

namespace lumisk {

// Whether the record describes a picture of a known order that is neither too small nor too large.
bool canBeAnalyzed(const _jov_image_t& image);

// Shrinks the longer side to 640 pixels, or as far as leaves the shorter one 240. Null without
// memory.
tessaro::ImagePtr makeWorkingCopy(const _jov_image_t& image);

}  // namespace lumisk
