// Made-up albums and their music. A seed gives the same on every platform.
#pragma once

#include "support/RecipeRequest.h"

namespace tessaro::test {

enum class Blobs { None, Most, All };

// Oldest first: bursts of similar shots, seconds to days apart, in several shapes. A blob has a
// full palette and faces, salient areas or neither. The small image's URL is the photo's position.
std::vector<Photo> randomPhotos(uint32_t seed, int count, Blobs blobs = Blobs::Most);

// Music with the container of a plausibleSong().
Music randomSong(uint32_t seed, int seconds);

}  // namespace tessaro::test
