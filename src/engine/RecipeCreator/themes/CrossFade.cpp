/*
 * Deals candidate photos to blocks, draws the shown ones at random from them, and shifts the times
 * so that neighbouring blocks overlap in a fade. The draw uses the size of each block's pattern,
 * so patterns must be set first.
 */
#include "engine/RecipeCreator/themes/CrossFade.h"

#include "engine/RecipeCreator/DaxEffectCreatorUtil.h"
#include "engine/RecipeCreator/themes/PhotoDealing.h"

namespace tessaro {
namespace {

constexpr double kBeatsBeforeBarLine = 0.8;

}  // namespace

void chooseCrossFadePhotos(_jov_slideshow_type_t type, const PhotoList& photos,
                           std::span<EffectBlock> blocks, int& lastImageIndex) {
  if (type == kJovSlideshowInOrder) {
    GroupCursor groups(photos);
    for (EffectBlock& block : blocks) groups.deal(block.candidates, lastImageIndex);
  } else if (type == kJovSlideshowDigest) {
    dealTimeSlices(photos, blocks);
    lastImageIndex = photos.back()->index;
  }
  for (EffectBlock& block : blocks) {
    DaxEffectCreatorUtil::SelectImagesByRandom(block.candidates, block.numTextures(),
                                               block.chosenImages);
  }
}

// With beats of 500 ms, a block from 4000 to 8000 appears at 3600, is fully in at 4100, begins to
// leave at 7600 and is gone at 8100. The next block fades in over the same 7600 to 8100.
// `showTime` must be set first, as it needs the old `startTime`.
void timeCrossFades(std::span<EffectBlock> blocks) {
  for (EffectBlock& block : blocks) {
    const int64_t fade = block.beatLength();
    const auto lead = static_cast<int64_t>(kBeatsBeforeBarLine * static_cast<double>(fade));
    block.showTime = block.startTime - lead;
    block.startTime = block.showTime + fade;
    block.endTime -= lead;
    block.hideTime = block.endTime + fade;
  }
}

}  // namespace tessaro
