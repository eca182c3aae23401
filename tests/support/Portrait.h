#pragma once

#include "faces/GrayPicture.h"

namespace tessaro::test {

// A public-domain photograph of 512 x 600 pixels with one frontal face. Throws when it is missing.
const faces::GrayPicture& portrait();

// That face from the brows to the chin.
constexpr float kPortraitFaceCentreX = 264;
constexpr float kPortraitFaceCentreY = 238;
constexpr float kPortraitFaceSide = 165;

}  // namespace tessaro::test
