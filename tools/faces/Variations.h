// Random changes that make many examples out of one.
#pragma once

#include "faces/GrayPicture.h"
#include "faces/Random.h"

namespace tessaro::faces {

// Another exposure, light from one side, a softer lens and sensor noise.
void varyShot(GrayPicture& face, Random& random);

// Now and then covers a part with a flat patch, as hair, a hat or a hand would.
void occlude(GrayPicture& face, Random& random);

// A face-free picture turned, stretched and toned into one that has not been seen yet.
GrayPicture variedBackground(const GrayPicture& background, Random& random);

}  // namespace tessaro::faces
