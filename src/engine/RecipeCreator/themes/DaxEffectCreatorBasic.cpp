/*
 * Marks the beats so that each bar stands alone, gives every block the pattern BasicA, hands out
 * photos and then moves the picture changes ahead of the beat. Marking works on beatBlocks and the
 * later steps on effectBlocks, so the blocks have to be there before photos or times are set.
 */
#include "engine/RecipeCreator/themes/DaxEffectCreatorBasic.h"

#include "engine/RecipeCreator/BeatMarker.h"
#include "engine/RecipeCreator/themes/PhotoDealing.h"

namespace tessaro {
namespace {

constexpr SectionPlan kSingleBars{.regular = {0, 1, 2, 3, 4, 5, 6, 7}};
constexpr int64_t kTransitionMs = 300;

}  // namespace

int DaxEffectCreatorBasic::prepareEffectPattern(_jov_slideshow_type_t) {
  if (beatBlocks.empty()) return kStatusFailed;
  BeatMarker marks(beatBlocks);
  marks.reset();
  marks.dropPartialBars();
  marks.fillRemaining(kSingleBars);
  marks.mergeSingleBeats();
  return kStatusOk;
}

int DaxEffectCreatorBasic::allocateEffect() {
  return choosePatterns([](const EffectBlock&, Pattern) { return Pattern::BasicA; });
}

int DaxEffectCreatorBasic::allocateImages(_jov_slideshow_type_t type, const PhotoList& photos,
                                          int& lastImageIndex) {
  if (photos.empty()) return kStatusFailed;
  if (type == kJovSlideshowInOrder) {
    for (size_t i = 0; i < effectBlocks.size(); ++i) {
      // Photos wrap round when there are more blocks than photos: with 3 photos, five blocks show
      // 0, 1, 2, 0, 1, and lastImageIndex ends at photo 1's index.
      const DaxImageMeta* photo = photos[i % photos.size()];
      effectBlocks[i].candidates = {photo};
      lastImageIndex = photo->index;
    }
  } else if (type == kJovSlideshowDigest) {
    dealTimeSlices(photos, effectBlocks);
    lastImageIndex = photos.back()->index;
  }

  for (EffectBlock& block : effectBlocks) {
    if (!block.candidates.empty()) block.chosenImages = {block.candidates.front()};
  }
  noteLastImages(effectBlocks, Pattern::BasicA, Pattern::BasicA);
  return kStatusOk;
}

int DaxEffectCreatorBasic::adjustEffectTiming() {
  for (EffectBlock& block : effectBlocks) {
    block.showTime = block.startTime - kTransitionMs;
    // startTime stays on the beat: a block from 2000 to 4000 gets showTime 1700 and endTime 3700.
    // endTime changes in place, so a second run would move it again.
    block.endTime -= kTransitionMs;
  }
  return kStatusOk;
}

}  // namespace tessaro
