// The photos and times of the themes in which one photo fades into the next: Fade and Ken Burns.
#pragma once

#include <span>

#include "engine/RecipeCreator/EffectBlock.h"

namespace tessaro {

// Each block draws its photos from the next similar-shot group, or from its slice of a digest.
// `photos` is not empty.
void chooseCrossFadePhotos(_jov_slideshow_type_t type, const PhotoList& photos,
                           std::span<EffectBlock> blocks, int& lastImageIndex);

// A fade takes one beat, most of it before the bar line.
void timeCrossFades(std::span<EffectBlock> blocks);

}  // namespace tessaro
